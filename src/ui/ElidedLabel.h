#pragma once
// A one-line label for a text that may be longer than its room, such as a file name: what
// does not fit ends in "…", and the label asks no more width than that.
#include <QLabel>

class TElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The text as it is shown in the label's present width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
};
