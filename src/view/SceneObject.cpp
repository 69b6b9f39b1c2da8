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
