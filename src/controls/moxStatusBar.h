#pragma once
// A status bar with fixed-width panels drawn left to right (the last one stretches to the
// right end), a simple-text mode that replaces the panels by one text, a hint per panel
// shown as the pointer moves onto it, and a click notification per panel. Other widgets
// may be placed on it as children (for example a progress bar over a panel's rectangle).
#include <QRect>
#include <QStatusBar>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TmoxStatusBar;

// Panel is the index of the clicked panel.
using TmoxClickPanelEvent = std::function<void(TmoxStatusBar* Sender, int Panel)>;
using TNotifyEvent = std::function<void(TmoxStatusBar* Sender)>;

class TmoxStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // Index used for "no panel".
    static constexpr int NoPanel = -1;

    explicit TmoxStatusBar(QWidget* Parent = nullptr);

    // Panels: text and width in pixels.
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    int AddPanel(int Width, const QString& Text = {});
    void ClearPanels();
    QString PanelText(int Index) const;
    void SetPanelText(int Index, const QString& Text);
    int PanelWidth(int Index) const;
    void SetPanelWidth(int Index, int Width);

    // Simple-text mode: one text across the whole bar instead of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    QString SimpleText() const { return FSimpleText; }
    void SetSimpleText(const QString& Value);

    // The rectangle of a panel in the bar's client coordinates, as the bar draws it; an
    // empty rectangle when the index names no panel.
    QRect GetPanelRect(int Index) const;
    // The first panel whose rectangle contains the point, or NoPanel.
    int GetPanelAt(int X, int Y) const;
    int GetPanelAt(QPoint P) const { return GetPanelAt(P.x(), P.y()); }

    // One hint per panel, by panel index; panels beyond the list have none.
    const QStringList& Hints() const { return FHints; }
    void SetHints(const QStringList& Value) { FHints = Value; }

    TmoxClickPanelEvent OnClickPanel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

signals:
    // After every size change: widgets placed over a panel follow it from here.
    void Resized();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    struct TStatusPanel {
        QString Text;
        int Width = 50;
    };
    void PaintPanel(QPainter& Painter, const QRect& R, const QString& Text) const;

    std::vector<TStatusPanel> FPanels;
    bool FSimplePanel = false;
    QString FSimpleText;
    int FOldPanel = NoPanel;
    QStringList FHints;
};
