#pragma once
// A left press in the view is a click or the start of a drag: a click when the button comes up
// within a few pixels of where it went down, a drag (which turns the view) once the mouse has
// moved further. A click picks or marks a layer boundary only when the button is released, so
// that a drag that starts on the path leaves the selection as it is.
#include <cstdlib>
#include <optional>

class TClickGesture {
public:
    // The farthest the mouse may move, in pixels along either axis, for a press to stay a click.
    static constexpr int Slop = 3;

    struct TPoint {
        int X = 0, Y = 0;
    };

    void Press(int X, int Y) {
        FPress = TPoint{X, Y};
        FDragging = false;
    }
    // The mouse moved with the button down: true when the press is (now) a drag.
    bool Move(int X, int Y) {
        if (FPress && !FDragging)
            FDragging = std::abs(X - FPress->X) > Slop || std::abs(Y - FPress->Y) > Slop;
        return FDragging;
    }
    // The button came up: where the press was when it was a click, nothing after a drag or
    // without a press.
    std::optional<TPoint> Release() {
        const std::optional<TPoint> Click = FDragging ? std::nullopt : FPress;
        FPress.reset();
        FDragging = false;
        return Click;
    }
    bool Dragging() const { return FDragging; }

private:
    std::optional<TPoint> FPress;
    bool FDragging = false;
};
