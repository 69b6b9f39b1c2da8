/*
 * Paints a label's text cut to the label's width and lets a layout shrink the label below its full
 * text.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

QString TElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TElidedLabel::minimumSizeHint() const {
    const QSize Full = QLabel::minimumSizeHint();
    const QMargins M = contentsMargins();
    // The smaller width wins, so a text narrower than the ellipsis keeps its own minimum.
    return {std::min(Full.width(), fontMetrics().horizontalAdvance(QStringLiteral("…")) + M.left() +
                                       M.right() + 2 * margin()),
            Full.height()};
}

void TElidedLabel::paintEvent(QPaintEvent* Event) {
    const QString Shown = ShownText();
    // An uncut text takes QLabel's own painting path.
    if (Shown == text()) {
        QLabel::paintEvent(Event);
        return;
    }
    QPainter Painter(this);
    style()->drawItemText(&Painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), Shown, foregroundRole());
}
