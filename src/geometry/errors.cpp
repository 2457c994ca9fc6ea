#include "errors.h"

EOverflow::EOverflow() : std::runtime_error("Gleitkommaüberlauf") {}

EInvalidOp::EInvalidOp() : std::runtime_error("Ungültige Gleitkommaoperation") {}
