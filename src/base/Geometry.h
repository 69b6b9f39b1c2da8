#pragma once
// The plain geometry of the toolpath in 32-bit floats: a position and the bounding box of the
// drawn path. The reader hands out its points as positions, the scene measures the box, and
// the DXF writer puts the box in its header: each takes these values from here rather than
// from a layer above it.

// A position of the scene: three 32-bit floats, X, Y, Z.
struct TVector3f {
    float X = 0, Y = 0, Z = 0;
    friend bool operator==(const TVector3f&, const TVector3f&) = default;
};

// The bounding box of the drawn toolpath.
struct TBounds {
    float Width = 0;
    float Height = 0;
    float Depth = 0;
    TVector3f Center;
    float Radius = 0;
};

// The bounds of the box Min..Max in 32-bit floats: Width, Height and Depth are Max - Min,
// Center is Min + (Max - Min) * 0.5 and Radius half the largest of the three.
inline TBounds BoundsFromExtents(const TVector3f& Min, const TVector3f& Max) {
    TBounds B;
    B.Width = Max.X - Min.X;
    B.Height = Max.Y - Min.Y;
    B.Depth = Max.Z - Min.Z;
    B.Center = {Min.X + B.Width * 0.5f, Min.Y + B.Height * 0.5f, Min.Z + B.Depth * 0.5f};
    const float Largest = B.Width > B.Height ? B.Width : B.Height;
    B.Radius = (Largest > B.Depth ? Largest : B.Depth) * 0.5f;
    return B;
}
