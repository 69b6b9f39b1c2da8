/*
 * Moves and frees children through the parent's owning list, and works out positions and inherited
 * flags by walking from an object up to the root, so nothing is cached that a move could leave
 * stale.
 */
#include "SceneObject.h"

TGLBaseSceneObject::~TGLBaseSceneObject() = default;

std::int32_t TGLBaseSceneObject::IndexOfChild(const TGLBaseSceneObject* Child) const {
    for (std::size_t I = 0; I < FChildren.size(); ++I)
        if (FChildren[I].get() == Child)
            return static_cast<std::int32_t>(I);
    return -1;
}

void TGLBaseSceneObject::FreeChild(std::int32_t Index) {
    FChildren.erase(FChildren.begin() + Index);
}

void TGLBaseSceneObject::FreeChild(TGLBaseSceneObject* Child) {
    // Children are mostly freed from the end, so look there first.
    for (std::size_t I = FChildren.size(); I-- > 0;)
        if (FChildren[I].get() == Child) {
            FreeChild(static_cast<std::int32_t>(I));
            return;
        }
}

// Local positions are kept, so a child shifts in the world if the two parents lie at different
// places. ATo must be another object, as its list grows while this one is walked.
void TGLBaseSceneObject::MoveChildrenTo(std::int32_t AFirst, TGLBaseSceneObject& ATo) {
    ATo.FChildren.reserve(ATo.FChildren.size() + FChildren.size() - std::size_t(AFirst));
    for (auto It = FChildren.begin() + AFirst; It != FChildren.end(); ++It) {
        (*It)->FParent = &ATo;
        ATo.FChildren.push_back(std::move(*It));
    }
    // The pointers left here are null by now, so this drops empty slots and destroys no child.
    FChildren.erase(FChildren.begin() + AFirst, FChildren.end());
}

TVector3d TGLBaseSceneObject::AbsolutePosition() const {
    TVector3d P;
    for (const TGLBaseSceneObject* O = this; O; O = O->FParent)
        P = P + TVector3d(O->FPosition);
    return P;
}

bool IsShownInTree(const TGLBaseSceneObject& O) {
    for (const TGLBaseSceneObject* P = &O; P; P = P->Parent())
        if (!P->Visible())
            return false;
    return true;
}

bool IsPickableInTree(const TGLBaseSceneObject& O) {
    for (const TGLBaseSceneObject* P = &O; P; P = P->Parent())
        if (!P->Pickable())
            return false;
    return true;
}
