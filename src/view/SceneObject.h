#pragma once
// The scene graph: objects with a position relative to their parent, visibility, a pickable
// flag and owned children. Objects are only translated (never rotated or scaled), so a
// local point becomes absolute by adding the positions up the chain of parents.
#include "Geometry.h"
#include "VectorMath.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TGLBaseSceneObject {
public:
    TGLBaseSceneObject() = default;
    virtual ~TGLBaseSceneObject();
    TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
    TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

    TGLBaseSceneObject* Parent() const { return FParent; }
    std::int32_t Count() const { return static_cast<std::int32_t>(FChildren.size()); }
    TGLBaseSceneObject* Children(std::int32_t Index) const { return FChildren[Index].get(); }
    // Index of a direct child, or -1.
    std::int32_t IndexOfChild(const TGLBaseSceneObject* Child) const;

    // Appends a new child of class T at the end and returns it; the parent owns it.
    template <class T, class... TArgs> T* AddNewChild(TArgs&&... Args) {
        auto Child = std::make_unique<T>(std::forward<TArgs>(Args)...);
        T* Raw = Child.get();
        Raw->FParent = this;
        FChildren.push_back(std::move(Child));
        return Raw;
    }
    // Removes the child at Index from this object and destroys it with its own children.
    void FreeChild(std::int32_t Index);
    // Removes a direct child and destroys it; an object that is no child is left alone.
    void FreeChild(TGLBaseSceneObject* Child);
    void ReserveChildren(std::size_t N) { FChildren.reserve(N); }
    // Moves the children AFirst .. Count() - 1, in order, to the end of ATo's children.
    void MoveChildrenTo(std::int32_t AFirst, TGLBaseSceneObject& ATo);

    const TVector3f& Position() const { return FPosition; }
    void SetPosition(const TVector3f& V) { FPosition = V; }
    // The position of this object's origin in world coordinates.
    TVector3d AbsolutePosition() const;
    // A point given relative to this object's origin, in world coordinates.
    TVector3d LocalToAbsolute(const TVector3d& V) const { return AbsolutePosition() + V; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool V) { FVisible = V; }
    bool Pickable() const { return FPickable; }
    void SetPickable(bool V) { FPickable = V; }

private:
    TGLBaseSceneObject* FParent = nullptr;
    std::vector<std::unique_ptr<TGLBaseSceneObject>> FChildren;
    TVector3f FPosition;
    bool FVisible = true;
    bool FPickable = true;
};

class TRunLevels;

// A grouping object that is never drawn. It may carry simplified levels of the line
// objects among its children, which a renderer draws in their place while they match.
class TGLDummyCube : public TGLBaseSceneObject {
public:
    float CubeSize() const { return FCubeSize; }
    void SetCubeSize(float V) { FCubeSize = V; }

    const std::shared_ptr<const TRunLevels>& RunLevels() const { return FRunLevels; }
    void SetRunLevels(std::shared_ptr<const TRunLevels> V) { FRunLevels = std::move(V); }

private:
    float FCubeSize = 1;
    std::shared_ptr<const TRunLevels> FRunLevels;
};

// True when O and every parent up to the root are visible.
bool IsShownInTree(const TGLBaseSceneObject& O);
// True when O and every parent up to the root are pickable.
bool IsPickableInTree(const TGLBaseSceneObject& O);
