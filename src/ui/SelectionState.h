#pragma once
// The selection in the 3D view: the picked object, the line object hit by the last click and
// drawn in the selection colour, and the selection object, the segments of a pick or of a
// program line drawn over the path. The picked object's own look is kept to be put back.
#include "Colors.h"
#include "GLLines.h"

#include <functional>

class TSelectionState {
public:
    TGLBaseSceneObject* Picked() const { return FPicked; }
    TGLLines* Selection() const { return FSelection; }

    // APicked (or none) becomes the picked object; a line object's look is kept first, so that
    // Clear puts it back whatever highlights it next.
    void SetPicked(TGLBaseSceneObject* APicked);
    // ASelection, a child of the parent given to Clear, becomes the selection object.
    void SetSelection(TGLLines* ASelection) { FSelection = ASelection; }

    // Frees the selection object under AParent and gives the picked object its look back;
    // true when something changed on screen. Nothing is selected afterwards.
    bool Clear(TGLBaseSceneObject& AParent);

    // The object whose visibility rule ALines follows: the selection shows as the run it was
    // picked from, any other object as itself.
    const TGLLines& ShownAs(const TGLLines& ALines) const;

    // Gives ALines a new own look with AStyle. The picked object keeps its highlight, and the
    // look it returns to is the new one.
    void Restyle(TGLLines& ALines, const std::function<void(TGLLines&)>& AStyle);

private:
    TGLBaseSceneObject* FPicked = nullptr;
    TGLLines* FSelection = nullptr;
    TColor FOldSelColor = 0;
    float FOldSelLineWidth = 0;
};
