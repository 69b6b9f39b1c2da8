/*
 * Draws a marker, a ruler and a legend in 2D on a widget that covers its parent view. The setters
 * keep their data and request a repaint, and paintEvent later draws from that stored state. Marker
 * and ruler are kept as world positions and go through FProject at each paint, so they follow the
 * camera, while the legend is placed from the widget's height alone. Painting runs ruler, marker,
 * legend, so the legend stays on top where they overlap.
 */
#include "ViewOverlay.h"

#include "ColorMaps.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor ToQColor(TColor C) {
    return QColor(RedOf(C), GreenOf(C), BlueOf(C));
}

} // namespace

// AView must not be null: it becomes the parent and so owns the overlay. AProject is called during
// painting, so whatever it captures has to live as long as the overlay.
TViewOverlay::TViewOverlay(QWidget* AView, TProject AProject)
    : QWidget(AView), FProject(std::move(AProject)) {
    setObjectName(QStringLiteral("pnlViewOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(AView->rect());
    // Qt does not resize a child along with its parent when no layout is involved, so the overlay
    // watches the view's resize events.
    AView->installEventFilter(this);
    show();
}

bool TViewOverlay::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == parent() && AEvent->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // False lets the view handle the event itself as well.
    return false;
}

void TViewOverlay::SetMarker(std::optional<TVector3d> AAt, int ASize, bool AUntimed) {
    // Repeating the same marker costs no repaint.
    if (AAt == FMarker && ASize == FMarkerSize && AUntimed == FUntimed)
        return;
    FMarker = AAt;
    FMarkerSize = ASize;
    FUntimed = AUntimed;
    update();
}

void TViewOverlay::SetLegend(const TLegend& ALegend) {
    FLegend = ALegend;
    update();
}

void TViewOverlay::SetRuler(const std::vector<TVector3d>& APoints, const QString& AText) {
    FRuler = APoints;
    FRulerText = AText;
    update();
}

void TViewOverlay::ViewChanged(const std::array<double, 32>& AProjection) {
    if (AProjection == FProjection)
        return;
    FProjection = AProjection;
    // The legend does not depend on the camera, so a moving view repaints the overlay only for a
    // marker or a ruler. The projection is stored in either case, to be compared with the next
    // one.
    if (FMarker || !FRuler.empty())
        update();
}

void TViewOverlay::paintEvent(QPaintEvent*) {
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    PaintRuler(P);
    PaintMarker(P);
    PaintLegend(P);
}

void TViewOverlay::PaintMarker(QPainter& P) {
    if (!FMarker)
        return;
    const auto Tip = FProject(*FMarker);
    if (!Tip)
        return;
    // A cone standing on its tip: the body, then the top face.
    const double H = FMarkerSize, W = FMarkerSize * 0.35;
    const QPointF T = *Tip;
    QPainterPath Body;
    // Screen Y grows downwards, so subtracting H goes up from the tip. Size 24 gives a body 24
    // pixels high that reaches 24 * 0.35 = 8.4 pixels to each side.
    Body.moveTo(T);
    Body.lineTo(T.x() - W, T.y() - H);
    Body.lineTo(T.x() + W, T.y() - H);
    Body.closeSubpath();
    const QColor Fill = FUntimed ? QColor(150, 150, 150, 220) : QColor(255, 140, 0, 220);
    P.setPen(QPen(QColor(40, 40, 40), 1.5));
    P.setBrush(Fill);
    P.drawPath(Body);
    P.setBrush(Fill.lighter(130));
    // Drawn after the body, so that the lighter ellipse covers its straight top edge.
    P.drawEllipse(QPointF(T.x(), T.y() - H), W, W * 0.35);
}

void TViewOverlay::PaintLegend(QPainter& P) {
    // An empty title means that there is no legend.
    if (FLegend.Title.empty())
        return;
    const QFontMetrics M = P.fontMetrics();
    const int Pad = 6, Line = M.height(), BarW = 160, BarH = 10;
    const QString Title = QString::fromStdString(FLegend.Title);
    // The text is measured before anything is drawn, because the box behind it must be painted
    // first.
    int W = std::max(M.horizontalAdvance(Title), BarW), H = Line;
    if (FLegend.Continuous) {
        H += BarH + 4 + Line;
    } else {
        for (const auto& I : FLegend.Items)
            W = std::max(W, Line + 4 + M.horizontalAdvance(QString::fromStdString(I.Text)));
        H += Line * int(FLegend.Items.size());
    }
    // The box ends 6 pixels above the bottom of the view. With a line height of 16 a continuous
    // legend has H = 16 + 14 + 16 = 46, so the box is 58 high and starts at height() - 64.
    const QRect Box(Pad, height() - Pad - H - 2 * Pad, W + 2 * Pad, H + 2 * Pad);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0, 0, 0, 170));
    P.drawRoundedRect(Box, 4, 4);
    P.setPen(Qt::white);
    int Y = Box.top() + Pad;
    const int X = Box.left() + Pad;
    P.drawText(QRect(X, Y, W, Line), Qt::AlignLeft | Qt::AlignVCenter, Title);
    Y += Line;
    if (FLegend.Continuous) {
        QLinearGradient G(X, 0, X + BarW, 0);
        // Nine samples, 0.125 apart; the gradient blends linearly between them.
        for (int K = 0; K <= 8; ++K)
            G.setColorAt(K / 8.0, ToQColor(ViridisColor(K / 8.0)));
        P.fillRect(QRect(X, Y + 2, BarW, BarH), G);
        Y += BarH + 4;
        const Qt::Alignment Where[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // The first three items label the left end, middle and right end of the bar; further ones
        // are not drawn.
        for (std::size_t K = 0; K < FLegend.Items.size() && K < 3; ++K)
            P.drawText(QRect(X, Y, BarW, Line), Where[K] | Qt::AlignVCenter,
                       QString::fromStdString(FLegend.Items[K].Text));
        return;
    }
    for (const auto& I : FLegend.Items) {
        P.fillRect(QRect(X, Y + 3, Line - 6, Line - 6), ToQColor(I.Color));
        P.drawText(QRect(X + Line, Y, W - Line, Line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(I.Text));
        Y += Line;
    }
}

void TViewOverlay::PaintRuler(QPainter& P) {
    std::vector<QPointF> Points;
    // Points without a screen position are dropped, so the line and the label appear only when
    // both ends project.
    for (const TVector3d& W : FRuler)
        if (const auto C = FProject(W))
            Points.push_back(*C);
    if (Points.empty())
        return;
    P.setPen(QPen(QColor(255, 255, 0), 1.5, Qt::DashLine));
    if (Points.size() == 2)
        P.drawLine(Points[0], Points[1]);
    P.setPen(QPen(QColor(255, 255, 0), 1.5));
    P.setBrush(Qt::NoBrush);
    for (const QPointF& C : Points)
        P.drawEllipse(C, 4, 4);
    if (Points.size() < 2 || FRulerText.isEmpty())
        return;
    const QPointF Mid = (Points[0] + Points[1]) / 2;
    const QFontMetrics M = P.fontMetrics();
    QRectF Label(0, 0, M.horizontalAdvance(FRulerText) + 8, M.height() + 4);
    Label.moveCenter(Mid + QPointF(0, -M.height()));
    // std::clamp needs its lower limit not above the upper one. For a view 100 wide and a label
    // 120 wide the upper limit would be -22, so the inner max raises it to 2 and the label starts
    // at the left margin.
    Label.moveLeft(std::clamp(Label.left(), 2.0, std::max(2.0, width() - Label.width() - 2)));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0, 0, 0, 180));
    P.drawRoundedRect(Label, 3, 3);
    P.setPen(QColor(255, 255, 0));
    P.drawText(Label, Qt::AlignCenter, FRulerText);
}
