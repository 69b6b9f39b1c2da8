#pragma once
// What the 3D view shows over the path without being part of the scene: the tool marker of
// the playback, the legend of the colour mode and the ruler. A transparent child of the view
// that lets every mouse event through; world positions are projected at each paint.
#include "ColorBy.h"
#include "VectorMath.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TViewOverlay : public QWidget {
public:
    // Where a world position shows in the view's client pixels, if it does.
    using TProject = std::function<std::optional<QPointF>(const TVector3d&)>;
    TViewOverlay(QWidget* AView, TProject AProject);

    // The tool marker: a cone of ASize pixels with its tip at AAt; none without AAt. Grey
    // while the move runs without a feed rate.
    void SetMarker(std::optional<TVector3d> AAt, int ASize, bool AUntimed);
    void SetLegend(const TLegend& ALegend);
    // The ruler's points (none, the first, or both) and its label.
    void SetRuler(const std::vector<TVector3d>& APoints, const QString& AText);
    // The view's camera may have changed: paints again when the projection did.
    void ViewChanged(const std::array<double, 32>& AProjection);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void PaintMarker(QPainter& P);
    void PaintLegend(QPainter& P);
    void PaintRuler(QPainter& P);

    TProject FProject;
    std::optional<TVector3d> FMarker;
    int FMarkerSize = 24;
    bool FUntimed = false;
    TLegend FLegend;
    std::vector<TVector3d> FRuler;
    QString FRulerText;
    std::array<double, 32> FProjection{};
};
