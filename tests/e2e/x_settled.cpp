// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Waits until a window's program and the window manager have dealt with
// everything that reached them before:
//   x_settled WINDOW
// The program is asked twice with _NET_WM_PING (a program answers in the
// order of its events, so an answer means it has handled what came before,
// and the second answer also what the first round posted to itself). A
// window manager, when one runs, is then asked to take from the window a
// state it does not have: it handles requests in order, so its answer, the
// window's _NET_WM_STATE written anew, means it has also carried out any
// resize or move the program asked for. Twenty seconds are only a limit; exits 1 after them,
// saying who did not answer.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(20);

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Send(xcb_connection_t* c, xcb_window_t destination, std::uint32_t mask,
          const xcb_client_message_event_t& message)
{
    char bytes[32] = {};
    std::memcpy(bytes, &message, sizeof message);
    xcb_send_event(c, 0, destination, mask, bytes);
    xcb_flush(c);
}

// Polls the connection until `done` accepts an event or the limit passes.
template <typename Done>
bool Await(xcb_connection_t* c, Done done)
{
    const auto end = Clock::now() + kLimit;
    while (Clock::now() < end) {
        Owned<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) {
            if (xcb_connection_has_error(c))
                return false;
            struct timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
            continue;
        }
        if (done(event.get()))
            return true;
    }
    return false;
}

bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_settled WINDOW\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x_settled: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // The program answers a ping by sending it on to the root window, for
    // those who watch the root's structure (Qt's answer) or its children's
    // (Wine's), or redirect its children.
    const std::uint32_t rootMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    const std::uint32_t windowMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &windowMask);
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(c, "_NET_WM_PING");

    for (std::uint32_t round = 1; round <= 2; ++round) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = round;  // told apart from other pings by this "time"
        message.data.data32[2] = window;
        Send(c, window, XCB_EVENT_MASK_NO_EVENT, message);
        const bool answered = Await(c, [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                return false;
            const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
            return reply->type == protocols && reply->data.data32[0] == ping &&
                   reply->data.data32[1] == round && reply->data.data32[2] == window;
        });
        if (!answered) {
            std::fprintf(stderr, "x_settled: the program of window 0x%x did not answer ping %u\n",
                         window, round);
            return 1;
        }
    }

    if (WindowManagerRuns(c, root)) {
        // Asked to take a state from the window that it does not have, the
        // window manager changes nothing but writes the window's state anew.
        const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = state;
        request.data.data32[0] = 0;  // remove
        request.data.data32[1] = Atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
        request.data.data32[3] = 1;  // from a program
        Send(c, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
             request);
        const bool answered = Await(c, [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            return change->window == window && change->atom == state;
        });
        if (!answered) {
            std::fprintf(stderr, "x_settled: the window manager did not answer for window 0x%x\n",
                         window);
            return 1;
        }
    }
    xcb_disconnect(c);
    return 0;
}
