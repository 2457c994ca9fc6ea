#include "figure.h"

PointArray Points{};

void ResetFigure()
{
    Points.fill(0.0);
}
