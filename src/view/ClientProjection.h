#pragma once
// Where a world position shows in the view: client pixels, x from the left and y from the top.
#include "Picking.h"
#include "VectorMath.h"

struct TClientPoint {
    double X = 0, Y = 0;
    bool Visible = false; // in front of the camera and within its depth range
};
TClientPoint ClientPointOf(const TPickView& AView, const TVector3d& AWorld);
