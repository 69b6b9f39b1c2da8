#pragma once
// The main window: tool bar, information tabs, program text, 3D view and status bar, and
// every command of the program. Each concern defines its members in its own source file:
//   UfrmMain.cpp           start-up, shut-down, controls, actions, enabling, hints
//   UfrmMain_load.cpp      loading a program (open dialog, drop, command line), file info
//   UfrmMain_scene.cpp     BuildScene, SetView, zoom, wheel, turning, panning, readout
//   UfrmMain_selection.cpp picking and the selection tab
//   UfrmMain_layers.cpp    Z layers and the layers tab
//   UfrmMain_output.cpp    picture, coordinates and DXF export, print, page setup
//   UfrmMain_options.cpp   the settings command
//   UfrmMain_help.cpp      help, About box, recent files
//   UfrmMain_pending.cpp   commands whose concern is not written yet
//   UfrmMain_playback.cpp  playback in the machine's time, colour by, the ruler
#include "BusyState.h"
#include "ClickGesture.h"
#include "Colors.h"
#include "Geometry.h"
#include "LayerState.h"
#include "OptionsLocation.h"
#include "ProgramDocument.h"
#include "SelectionState.h"
#include "ViewTypes.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QFileDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QAbstractItemView;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

class TgCodeReader;
class TmoxStatusBar;
class TmoxGrabSplitter;
class TFileTextModel;
class TFileTextDelegate;
class TmoxMruHandler;
class TPageSetupDialog;
class QPainter;
class QRect;
class TLayerListModel;
struct TLayerHighlight;
class TPickIndex;
class TVoxtrelOptions;

class TToolpathScene;
struct TPlaybackUi;
struct TVector3d;
class TGLBaseSceneObject;
class TToolpathRun;
struct TToolpathStyle;
class TGLLines;
class TGLSceneViewer;

class QFontMetrics;
// Width in pixels the status bar's readout panels need for three coordinates in that font.
int ReadoutPanelWidth(const QFontMetrics& Metrics);

class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    // Options: where the options and recent files are read and saved (OptionsLocation.h);
    // Program, when not empty, is loaded at the first activation.
    explicit TfrmMain(const TOptionsLocation& Options, const QString& Program = {},
                      QWidget* Parent = nullptr);
    // IniFileName: the one options file.
    explicit TfrmMain(const QString& IniFileName, const QString& Program = {},
                      QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // ---- Loading (UfrmMain_load.cpp) -------------------------------------------------------
    // Loads one program end to end; raises what reading or interpreting raises, after its
    // clean-up. Refused (returns false, nothing changes) while another load or a layer
    // rebuild runs.
    bool LoadFile(const QString& FileName);
    void OpenFile();
    void UpdateFileInfo();
    // The open dialog as OpenFile shows it (the caller owns it).
    static QFileDialog* CreateOpenDialog(QWidget* Parent, const QString& LoadedFile);
    // A file chosen in the recent-files list: loaded as it is named.
    void MruHandlerClick(const QString& AFileName);
    // The interpreter's progress: program line Num of LinesCount has been read.
    // Moves the bar to the lines among From .. To - 1 that end a twentieth of the program.
    void ReportLoadProgress(std::int32_t From, std::int32_t To, std::int32_t LinesCount);
    // Stops the load under way (Esc): the program on screen stays.
    void CancelLoad();
    bool Loading() const { return FBusy.Current() == TBusy::Loading; }
    QString FileName() const { return QString::fromStdString(FDocument.FileName()); }

    // ---- Scene and camera (UfrmMain_scene.cpp) ---------------------------------------------
    // ARunsMade is called once the runs are made, before their simplified levels.
    void BuildScene(T3DView AView, bool AKeepCamera, const std::function<void()>& ARunsMade = {});
    void SetView(T3DView AView);
    void ZoomBy(double Factor);
    void ZoomToFit();
    // Number of toolpath line objects (the children of scDCMain less the arrows and sphere).
    std::int32_t ToolpathObjectCount() const;

    // ---- Commands of the other concerns ----------------------------------------------------
    void ExportPicture();     // UfrmMain_output.cpp
    void ExportCoordinates(); // UfrmMain_output.cpp
    void ExportDxf();         // UfrmMain_output.cpp
    void PrintPicture();      // UfrmMain_output.cpp
    void PageSetup();         // UfrmMain_output.cpp
    void ApplyOptions();      // UfrmMain_options.cpp
    // Times the program on screen again with Settings, without reading it again, under the
    // hourglass with the progress bar (UfrmMain_runtime.cpp); the File tab's time and the
    // Selection tab's follow. Memory running out leaves the times on screen as they were.
    void RetimeProgram(const TMotionSettings& Settings);
    void ShowAboutBox();     // UfrmMain_help.cpp
    void ShowHelpContents(); // UfrmMain_help.cpp

    // ---- Selection (UfrmMain_selection.cpp) ------------------------------------------------
    void ClearSelection();
    void PickSegment(TGLBaseSceneObject* APicked, int X, int Y);
    void ShowSelectionInfo();
    // The Selection tab's time from the start of the program to the end of Line.
    void ShowLineTime(std::int32_t Line);
    // The program line whose time the Selection tab shows; -1: none ("?").
    std::int32_t TimeLine() const { return FTimeLine; }
    // The selection state: the object hit by the last click and the selection object.
    TGLBaseSceneObject* Picked() const { return FSelectionState.Picked(); }
    TGLBaseSceneObject* Selection() const { return FSelectionState.Selection(); }

    // ---- Z layers (UfrmMain_layers.cpp) ----------------------------------------------------
    std::int32_t LayerIndexOf(float Z) const { return FLayerState.LayerIndexOf(Z); }
    // The layer state: boundaries, per-layer visibility and the two modes.
    const std::vector<double>& Layers() const { return FLayerState.Layers(); }
    const std::vector<bool>& LayersState() const { return FLayerState.LayersState(); }
    bool AskLayers() const { return FLayerState.AskLayers(); }
    bool ShowLayers() const { return FLayerState.ShowLayers(); }
    bool UpdatingLayers() const { return FBusy.Current() == TBusy::RebuildingLayers; }

    // ---- Playback, colour by and the ruler (UfrmMain_playback.cpp) --------------------------
    // Plays from the moment ASeconds of the program's run time (clamped to it); while the time
    // index is still being built, once it is ready.
    void SeekTo(double ASeconds);
    // The time index of the program on screen is being built aside, or is ready.
    bool PlaybackIndexBuilding() const;
    bool PlaybackIndexReady() const;
    double PlaybackMoment() const;
    double PlaybackSeconds() const; // the whole run time as played
    bool Playing() const;
    TVector3d ToolPosition() const;
    // The ruler's reading once both points are set, else empty.
    QString RulerReading() const;

    // Refreshes the enabled state of the commands (runs when the application is idle).
    void actMainUpdate();
    // Saves the options to the INI file now; a failure reaches the error display.
    void SaveOptions();

    // Read access for tests and for the other concerns.
    TGLSceneViewer* Viewer() const { return scViewer; }
    TToolpathScene& Scene() const { return *FScene; }
    const TgCodeReader& Reader() const { return FDocument.Reader(); }
    const TBounds& Bounds() const { return FDocument.Figures().Bounds; }
    T3DView CurView() const { return FCurView; }
    T3DMode ViewMode() const { return FViewMode; }
    std::int32_t PointsCount() const { return FDocument.Figures().PointsCount; }
    std::int32_t PointsPerLine() const { return FDocument.Figures().PointsPerLine; }
    bool ControlsEnabled() const { return FBusy.FileLoaded(); }

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // ---- Start-up and shut-down (UfrmMain.cpp) ---------------------------------------------
    void FormCreate(const TOptionsLocation& Options);
    void FormDestroy();
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateInfoTabs();
    void CreateFileTab();
    void CreateBoundsTab();
    void CreateSelectionTab();
    void CreateLayersTab();
    void CreateCentralArea();
    void CreateStatusBar();
    void ConnectActions();
    void ShowApplicationHint(const QString& Hint);
    void PlaceProgressBar(bool Inset);
    void ScheduleUpdate();
    // Runs a command; its failure reaches the error display, never the event loop.
    void Guarded(const std::function<void()>& Command);
    // Guarded, when the busy state allows a command of that kind now.
    void Guarded(TCommand Kind, const std::function<void()>& Command);
    // The busy state changed: the hourglass, the progress bar and the command states follow,
    // and a close asked for meanwhile runs.
    void BusyChanged(TBusy Before, TBusy Now);

    // ---- Loading (UfrmMain_load.cpp) -------------------------------------------------------
    void FormActivate();
    void DropFile(const QString& Path);
    // The text of the program read last takes the place of the one in the list.
    void ShowProgramText();
    void ForgetLoadedFile();
    void ProgressStep(std::int32_t Position);

    // ---- Program text list (FileTextList.cpp via UfrmMain_load.cpp) ------------------------
    void miScrollUpClick();
    void miScrollDownClick();
    void lbFileTextClick(int Index); // UfrmMain_selection.cpp
public:
    // Selects and shows program line Index without raising the list's click.
    void SetFileTextItemIndex(int Index);
    int FileTextItemIndex() const;
    // Selects the next (or previous) line with something ignored, round from the selected one,
    // as a click on it does (the File tab's "Не учтено:", F8 and Shift+F8).
    void StepToIgnoredLine(bool Backward = false);
    // Reads the program on screen again in the RS274/NGC dialect, which from now on is used.
    void ShowInExtendedDialect();

private:
    // ---- Ignored lines (UfrmMain_ignored.cpp) ----------------------------------------------
    void CreateIgnoredLinesRow(QGridLayout* Grid);
    void ShowIgnoredLines();

private:
    // ---- Scene, camera and mouse (UfrmMain_scene.cpp) --------------------------------------
    void CreateScene();
    void acViewZoomInExecute();
    void acViewZoomOutExecute();
    void acViewZoomToFitExecute();
    void FormMouseWheel(int Delta);
    void scViewerMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, int X, int Y,
                           bool DoubleClick);
    void scViewerMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers, int X, int Y);
    void scViewerMouseUp(Qt::MouseButton Button);
    // A left click in the view: marks a layer boundary in boundary mode, else picks.
    void ViewClicked(int X, int Y);
    // Turns the view by the mouse's way since the last mouse event.
    void TurnByMouse(int X, int Y);
    void scViewerMouseEnter();
    void chbShowBoundsClick();
    void ShowReadout(int X, int Y);
    void RepaintViewer();
    // The background colour and the axis arrows of the options, and the bounding box as its
    // check box says, applied to the scene at start-up.
    void ApplySceneOptions();
    // A program without points: the path, the box and the figures go, the camera stays.
    void ClearScene();

    // ---- Selection (UfrmMain_selection.cpp) ------------------------------------------------
    // Left-button press in the view outside the boundary mode: pick and show.
    void PickAt(int X, int Y);
    // Measures the runs the pick keeps bounds of, so that the first click costs what later ones do.
    void WarmPickIndex();
    // The same once the view shows the whole picture of new or changed runs, which comes first.
    void WarmPickIndexLater() { FWarmPick = true; }
    // Visible by the rule of the scene builder, read from the object's node 0.
    bool ShownByRule(const TGLLines& ALines) const;
    // Status panel 1: the coordinates of entry AEntry.
    void ShowEntryPoint(std::int32_t AEntry);
    // Bounds of runs of nodes kept between picks (made at the first pick).
    std::shared_ptr<TPickIndex> FPickIndex;

    // ---- Z layers (UfrmMain_layers.cpp) ----------------------------------------------------
    bool HasPoints() const; // the document's point list is not empty
    // Left-button press in the view in boundary mode: adds a boundary.
    void AddLayerBoundary(int X, int Y);
    void btnSetLayersClick();
    void btnShowLayersClick();
    void lbLayersClick(int Index);
    // Sets the layer list's item count (0 empties it).
    void SetLayerListCount(int Count);
    // The name of layer Index: its Z range.
    QString LayerName(int Index) const;
    // Both layer buttons show image 2 of ilLayers (mode off).
    void ResetLayerButtons();
    // Gives lbLayers its model and drawing (start-up).
    void SetUpLayerList();
    void lbLayersDrawItem(QPainter& Canvas, int Index, const QRect& Rect, bool Selected);
    // BuildScene(FCurView, true) under the hourglass with the progress bar shown, busy
    // rebuilding the layers; all three are undone however the rebuild ends.
    void RebuildLayers();
    // The path shown after a layer command, without building it again: the runs cut by layer
    // or whole again, or the cut runs' visibility, busy meanwhile (LayerRuns.h).
    void RedrawLayers();
    // Layer highlighting as the layer controls have it now.
    TLayerHighlight LayerHighlight() const;
    TLayerListModel* FLayerListModel = nullptr; // rows of lbLayers

    // ---- Recent files (UfrmMain_help.cpp) --------------------------------------------------
    void SetUpMruHandler();                         // at start-up, from the options file
    void AddToRecentFiles(const QString& FileName); // MruHandler.Add after a successful load
    void SaveMruHandler();                          // explicit save at shut-down

    // ---- Settings (UfrmMain_options.cpp) ---------------------------------------------------
    // Applies edited options to the scene on screen; the live options take them over.
    void ApplyOptionsToScene(const TVoxtrelOptions& New);

    // ---- Playback, colour by and the ruler (UfrmMain_playback.cpp) --------------------------
    void CreatePlaybackActions();
    void CreatePlaybackMenus();
    QWidget* CreatePlaybackBar(); // the strip under the view, and the view's overlay
    void UpdatePlaybackActions();
    void ShowPlaybackState(); // the checked speed and colour mode, the play button's text
    // Splits the picture for playback; false when there is nothing to play, or when the time
    // index of the program and its timing is not built yet: then it is built aside and AThen
    // runs once it is ready (the command that asked, again).
    bool StartPlayback(const std::function<void()>& AThen);
    // Whether the time index is that of the program on screen with its motion options.
    bool PlaybackIndexCurrent() const;
    // Starts building the time index aside unless it is current or under way; an index of
    // another program or of other options is dropped.
    void PreparePlaybackIndex();
    // The index is built once the program's whole picture is on screen (after a load).
    void WantPlaybackIndex();
    // Stops building the index, and forgets the command that waits for it.
    void CancelPlaybackIndex();
    // Leaves playback and drops the index, built or under way (a new program comes).
    void ForgetPlaybackIndex();
    // Polled while the index is built: the progress, then the index taken and the waiting
    // command run.
    void LookAfterPlaybackIndex();
    // The picture whole again, the marker gone; AFreed: the runs are about to be freed (the
    // legend and the ruler's points go too).
    void LeavePlayback(bool AFreed = false);
    void SetPlaying(bool APlaying);
    void PlayOrPause();
    void PlaybackTick();
    void ShowPlaybackMoment();
    // The world distance the part run of the run in progress may deviate from its nodes: what
    // the picture of the runs at rest allows.
    double ProgressDeviation() const;
    // With "follow the tool" on: pans the view to keep the tool in its middle.
    void FollowTool();
    void ChangeSpeed(int AStep);
    void SetPlaybackSpeed(std::int32_t ASpeed);
    // The toolpath style of the view: the options' with the colour classes of the colour
    // mode; the legend follows.
    TToolpathStyle ViewStyle();
    void SetColorBy(std::int32_t AMode);
    void SetRulerMode(bool AOn);
    // A left click in the view in ruler mode sets a ruler point; false outside the mode.
    bool RulerClick(int X, int Y);
    // Esc leaves the ruler mode, else presses the layer highlighting button.
    void EscapePressed();
    std::shared_ptr<TPlaybackUi> FPlay;

    // ---- Machining time (UfrmMain_runtime.cpp) ---------------------------------------------
    // The File tab's time and its tool tip.
    void ShowRunTime();

    // ---- State -----------------------------------------------------------------------------
    TProgramDocument FDocument;
    TSelectionState FSelectionState;
    TLayerState FLayerState;
    TBusyState FBusy{[this](TBusy Before, TBusy Now) { BusyChanged(Before, Now); }};
    QImage FBitmap; // scratch image of one text-list row
    int FX0 = 0, FY0 = 0;
    TClickGesture FLeftGesture; // a left press: a click, or a drag that turns the view
    QImage FPrintBitmap;        // 24 bits per pixel
    bool FDropFileLoaded = false;
    T3DMode FViewMode = T3DMode::tmFree;
    QImage FLayersBitmap;
    T3DView FCurView = T3DView::tdSWIso;

    bool FCloseWhenIdle = false; // the user closed the window while it could not close
    std::int32_t FTimeLine = -1; // the program line whose time the Selection tab shows
    QString FCommandLineFile;    // taken at the first activation
    bool FUpdateScheduled = false;
    bool FWarmPick = false; // WarmPickIndex once the picture is whole

    // ---- Scene graph (owned by FScene) ------------------------------------------------------
    std::unique_ptr<TToolpathScene> FScene;

    // ---- Controls -----------------------------------------------------------------------------
    QToolBar* tbMain = nullptr;
    QToolButton* btnFileOpen = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnZoomOut = nullptr;
    QToolButton* btnViewZoomToFit = nullptr;
    QToolButton* btnViewFront = nullptr;
    QToolButton* btnViewLeft = nullptr;
    QToolButton* btnViewTop = nullptr;
    QToolButton* btnViewRight = nullptr;
    QToolButton* btnViewSWIso = nullptr;
    QToolButton* btnViewSEIso = nullptr;
    QToolButton* btnViewNEIso = nullptr;
    QToolButton* btnViewNWIso = nullptr;

    QFrame* pnlLeft = nullptr;
    QTabWidget* pcInfo = nullptr;
    QWidget* tsFile = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblPoints = nullptr;
    QLabel* lblLines = nullptr;
    QLabel* lblMaxNodes = nullptr;
    QLabel* lblRunTime = nullptr;
    QLabel* lblIgnored = nullptr; // hidden while no line has something ignored
    QLabel* lblDialect = nullptr; // RS274/NGC, or the offer to read the program so
    QWidget* tsBounds = nullptr;
    QLabel* lblBoundsWHD = nullptr;
    QLabel* lblBoundsPosition = nullptr;
    QLabel* lblBoundsRadius = nullptr;
    QCheckBox* chbShowBounds = nullptr;
    QWidget* tsSelection = nullptr;
    QLabel* lblSelStart = nullptr;
    QLabel* lblSelEnd = nullptr;
    QLabel* lblSelLen = nullptr;
    QLabel* lblSelCount = nullptr;
    QLabel* lblSelTime = nullptr;
    QWidget* tsLayers = nullptr;
    QPushButton* btnSetLayers = nullptr;
    QPushButton* btnShowLayers = nullptr;
    QFrame* pnlLayers = nullptr;
    QListView* lbLayers = nullptr;
    QWidget* bvlSpacer = nullptr;
    QAbstractItemView* lbFileText = nullptr;
    TFileTextModel* FFileTextModel = nullptr;
    TFileTextDelegate* FFileTextDelegate = nullptr;
    TmoxGrabSplitter* vSplitter = nullptr;
    QFrame* pnlViewer = nullptr;
    TGLSceneViewer* scViewer = nullptr;
    TmoxStatusBar* sBar = nullptr;
    QProgressBar* pbLoadProgress = nullptr;

    // ---- Menus --------------------------------------------------------------------------------
    QMenu* miFile = nullptr;
    QMenu* miFileExport = nullptr;
    QAction* miFileExit = nullptr; // the exit item of the File menu (recent files follow it)
    QMenu* miView = nullptr;
    QMenu* miHelp = nullptr;
    QMenu* mnuView = nullptr;     // context menu of the 3D view
    QMenu* mnuFileText = nullptr; // context menu of the program text
    QAction* miScrollUp = nullptr;
    QAction* miScrollDown = nullptr;
    QMenu* mnuDrop = nullptr; // recent files under the open button

    // ---- Actions (actMain) ----------------------------------------------------------------------
    QAction* acFileOpen = nullptr;
    QAction* acFileExportAsPicture = nullptr;
    QAction* acFileExportAsCoords = nullptr;
    QAction* acFileExportAsDXF = nullptr;
    QAction* acFilePrint = nullptr;
    QAction* acFilePageSetup = nullptr;
    QAction* acFileOptions = nullptr;
    QAction* acExit = nullptr;
    QAction* acViewZoomIn = nullptr;
    QAction* acViewZoomOut = nullptr;
    QAction* acViewZoomToFit = nullptr;
    QAction* acViewFront = nullptr;
    QAction* acViewLeft = nullptr;
    QAction* acViewTop = nullptr;
    QAction* acViewRight = nullptr;
    QAction* acViewSWIso = nullptr;
    QAction* acViewSEIso = nullptr;
    QAction* acViewNEIso = nullptr;
    QAction* acViewNWIso = nullptr;
    QAction* acHelpContents = nullptr;
    QAction* acHelpAbout = nullptr;

    // ---- Recent files (UfrmMain_help.cpp) ---------------------------------------------------
    TmoxMruHandler* MruHandler = nullptr; // a child of the window

    // ---- Page setup (UfrmMain_output.cpp) -----------------------------------------------------
    TPageSetupDialog* dlgPageSetup = nullptr; // made at its first use, lives with the window

public:
    // The page setup dialog (margins, paper, the printer that printing uses).
    TPageSetupDialog& PageSetupDialog();
    // The first step of the picture commands: the view as the camera frames it, rendered
    // off screen into FPrintBitmap at 3.125 times the view's size.
    void RenderPrintPicture();
    const QImage& PrintBitmap() const { return FPrintBitmap; }

private:
    // PrintPicture once its dialog is confirmed: render and print on the page setup's printer.
    void PrintLoadedPicture();
    // Paints the page setup's whole sample page: the picture stretched over it.
    void DrawPagePreview(QPainter& Canvas, const QRect& PageRect, bool& DoneDrawing);
};
