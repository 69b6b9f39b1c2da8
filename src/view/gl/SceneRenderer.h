#pragma once
// Draws a scene into the current OpenGL context as a scene buffer's camera frames it. The
// runs of a group that carries simplified levels (RunLevels.h) are drawn from the coarsest
// level the pixels cannot tell from the full path, only where the view shows them, with one
// draw call for all runs that look alike. Any other line object gets a vertex buffer of its
// own, uploaded when it is first drawn and again only after its nodes changed. The same
// renderer serves the viewer widget and off-screen pictures.
#include "FrameBudget.h"
#include "GLLines.h"
#include "GLSceneBuffer.h"
#include "GLShapes.h"
#include "LevelChunks.h"
#include "PlanBatches.h"
#include "RunDrawPlan.h"
#include "SceneObject.h"
#include "SolidMeshes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QOpenGLFramebufferObject;
class QOpenGLFunctions_2_1;

// The pixels drawn into. A picture larger than the view it frames gets the same framing;
// LineScale widens its lines accordingly.
struct TRenderTarget {
    int PixelWidth = 0;
    int PixelHeight = 0;
    float LineScale = 1;
};

class TGLSceneRenderer {
public:
    TGLSceneRenderer();
    ~TGLSceneRenderer();
    TGLSceneRenderer(const TGLSceneRenderer&) = delete;
    TGLSceneRenderer& operator=(const TGLSceneRenderer&) = delete;

    // Binds the renderer to the current context. False when the context offers no legacy
    // (compatibility profile) functions; Render then only clears.
    bool Initialize();
    bool Initialized() const { return F != nullptr; }

    // Clears to the buffer's background colour and draws the visible objects under ARoot.
    void Render(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                const TRenderTarget& ATarget);

    // Frees every vertex buffer; the context must be current.
    void ReleaseResources();

    // Smooth lines cost a software rasteriser nearly three times as much per segment: a
    // frame with more nodes than this draws every line with plain edges, so that turning a
    // big program stays fluid. Pictures rendered for export may lift the limit.
    static constexpr std::int64_t DefaultSmoothNodesLimit = 2000000;
    std::int64_t SmoothNodesLimit() const { return FSmoothNodesLimit; }
    void SetSmoothNodesLimit(std::int64_t V) { FSmoothNodesLimit = V; }

    // With simplification off every run is drawn at full detail (pictures for export, and
    // tests that compare the two).
    bool Simplify() const { return FSimplify; }
    void SetSimplify(bool V);
    // At rest runs may deviate by up to RestingDeviation pixels. While the view moves, a frame
    // draws what its time budget allows (FrameBudget.h): runs deviating by 2 pixels or more,
    // or a share of them. A moving frame that draws the level at rest whole, with more than
    // MovingPictureNodes nodes, is made as the picture at rest, so that the view at rest needs
    // no new picture; a smaller one is drawn straight onto the frame, which saves copying the
    // picture in, and its picture at rest is quick to make anew.
    static constexpr std::int64_t DefaultMovingPictureNodes = 500000;
    void SetMovingPictureNodes(std::int64_t V) { FMovingPictureNodes = V; }
    static constexpr double RestingDeviation = 0.5;
    bool Moving() const { return FMoving; }
    void SetMoving(bool V) { FMoving = V; }
    TFrameBudget& MovingBudget() { return FBudget; }
    // The detail of the last moving frame.
    const TMovingDetail& LastMovingDetail() const { return FDetail; }
    // The level of detail of the runs in the last frame, and the nodes of the runs it drew
    // onto the frame itself (not those it showed from the kept picture).
    std::int32_t LastLevel() const { return FLastLevel; }
    std::int64_t LastRunNodes() const { return FPlan.Nodes + FOverPlan.Nodes; }

    // A picture at rest of more than SliceNodes nodes is made in slices of about
    // PictureSliceMs: the frame that starts it shows the runs as a moving frame would, the
    // owner draws the slices outside frames (DrawPictureSlice) and asks for a frame once the
    // picture is whole. So the window keeps answering while a huge program comes onto the
    // screen, the whole path stays in sight, and the slices cost no frame each. A slice reads
    // the clock after batches of SliceNodes nodes, more when they are quick to draw. 0 (the
    // default, for pictures made off the screen) draws every picture in one frame.
    static constexpr std::int64_t SliceNodes = 100000;
    double PictureSliceMs() const { return FPictureSliceMs; }
    void SetPictureSliceMs(double V) { FPictureSliceMs = V; }
    // False when the last frame showed the kept picture still lacking runs: the owner draws
    // its slices and then asks for another frame.
    bool PictureComplete() const { return !FFrameIncomplete; }
    // Draws the next slice of the unfinished picture at rest of the last frame, outside a
    // frame, for the view ABuffer frames on ATarget (the context current, its framebuffer
    // bound). True while slices remain; false when a frame should follow: the picture is
    // whole, or the view or the runs changed since and a frame starts their picture anew.
    bool DrawPictureSlice(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                          const TRenderTarget& ATarget);
    // The view has come to rest after frames drawn while it moved: starts its picture at rest
    // outside a frame, for the frame that would start it would show what the last moving frame
    // shows. True when the picture is one to make in slices (DrawPictureSlice), with no frame
    // needed before it is whole; false when a frame should follow now (a picture kept or small
    // enough for one frame, or none to be had).
    bool StartPictureAside(const TGLBaseSceneObject& ARoot, const TGLSceneBuffer& ABuffer,
                           const TRenderTarget& ATarget);

    // While on (playback, which recolours a few runs at a time), runs that changed only in
    // colour since the kept picture was made are drawn into it once, rather than over it in
    // every frame until so many have changed that the picture is made anew.
    bool RecolourIntoPicture() const { return FRecolourIntoPicture; }
    void SetRecolourIntoPicture(bool V) { FRecolourIntoPicture = V; }
    // Smooth lines drawn into the picture again keep a trace of their old colour at their
    // edges: a picture that holds such runs is made anew at the next frame (when playback
    // rests), which then is exact.
    void RenewRecolouredPicture() {
        if (FRecolouredSmooth)
            FPictureStamps.clear();
    }

    // Pictures of the runs made so far, and the nodes drawn into the last one: a frame that
    // only highlights a run draws that run over the kept picture and makes none.
    std::uint64_t PicturesMade() const { return FPicturesMade; }
    std::int64_t PictureNodes() const { return FPictureNodes; }

    // The nodes of a level's chunks (LevelChunks.h); the context must be current to change it.
    void SetLevelChunkNodes(std::uint32_t V);
    // A frame that draws at most GatheredPlanNodes nodes of a level not yet at the driver
    // gathers them and draws from them, rather than send the whole level first (0: never);
    // unless the level has at most SentAtOnceNodes nodes: sent at once, it costs the frame
    // little, and the frames after it need not gather.
    static constexpr std::int64_t DefaultGatheredPlanNodes = 1 << 20;
    static constexpr std::int64_t DefaultSentAtOnceNodes = 1 << 18;
    void SetGatheredPlanNodes(std::int64_t V) { FGatheredPlanNodes = V; }
    void SetSentAtOnceNodes(std::int64_t V) { FSentAtOnceNodes = V; }
    // A level of more than DriverLevelNodes nodes is never sent to the driver, which would
    // keep a copy of it as long as it is drawn: the frames and pictures gather the nodes they
    // draw of it, GatherBatchNodes at a time. Gathering costs little beside drawing them.
    static constexpr std::int64_t DefaultDriverLevelNodes = 1 << 21;
    static constexpr std::int64_t DefaultGatherBatchNodes = 1 << 16;
    void SetDriverLevelNodes(std::int64_t V) { FDriverLevelNodes = V; }
    void SetGatherBatchNodes(std::int64_t V) { FGatherBatchNodes = V; }

    // Node arrays sent to the driver so far, and the buffers held now.
    std::uint64_t UploadCount() const { return FUploadCount; }
    std::size_t BufferedObjects() const { return FLines.size(); }

private:
    struct TGpuLines {
        unsigned Positions = 0;
        unsigned Colors = 0;
        std::uint64_t PositionsChange = 0;
        std::uint64_t ColorsChange = 0;
        int Count = 0;
        bool Seen = false;
    };

    void BeginDrawing(const TGLSceneBuffer& ABuffer, const TRenderTarget& ATarget);
    void EndDrawing();
    void SetUpLights(const std::vector<const TGLLightSource*>& ALights, const TMatrix4d& AModel,
                     const TGLSceneBuffer& ABuffer);
    void DrawTree(const TGLBaseSceneObject& O, float ALineScale);
    void DrawChildren(const TGLBaseSceneObject& O, float ALineScale);
    // Draws the runs of ADummy's levels; false when the levels do not match its children.
    bool DrawRuns(const TGLDummyCube& ADummy, float ALineScale);
    void MeasuredRunDraw(std::int64_t ANodes, const std::function<void()>& ADraw);
    void DrawPlannedRuns(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan, float ALineScale);
    void PreparePlannedRuns(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan);
    // At rest, the runs come from a picture of them (colours and depths) made by an earlier
    // frame of the same view, with the runs that changed since drawn over it.
    void ShowRunPicture(const TGLBaseSceneObject& ARoot, const TRenderTarget& ATarget,
                        TColor ABack);
    void DrawOverPicture(const TGLDummyCube& ADummy, float ALineScale);
    void RecolourPicture(const TGLDummyCube& ADummy, float ALineScale);
    bool StartRunPicture(const TGLDummyCube& ADummy, TColor ABack);
    struct TPictureKey;
    bool KeepOrStartPicture(const TGLDummyCube& AGroup, const TPictureKey& AKey);
    void BindTarget();
    void ContinueRunPicture(const TGLDummyCube& ADummy, float ALineScale, double ASliceMs);
    void DrawRunGroup(const TRunDrawGroup& AGroup, float ALineScale);
    void DrawGatheredGroup(const TRunDrawGroup& AGroup);
    void SetLineStyle(const TRunStyle& AStyle, float ALineScale);
    bool KeptAtDriver(const TRunLevels& ALevels, std::int32_t ALevel) const;
    // Whether the plan's nodes are gathered from its level rather than drawn from the driver.
    bool DrawsGathered(const TGLDummyCube& ADummy, const TRunDrawPlan& APlan) const;
    // Whether the level's nodes are all with the driver, or need not be there (the full path:
    // -1, a level kept off the driver).
    bool LevelUploaded(const TGLDummyCube& ADummy, std::int32_t ALevel) const;
    bool FillLevelBuffer(const TGLDummyCube& ADummy, std::int32_t ALevel,
                         const std::function<bool()>& AStop);
    void ReleaseLevelBuffers();
    TRunView RunViewOf(const TGLBaseSceneObject& ADummy) const;
    // The detail of a moving frame of the runs of ADummy, within the budget.
    void ChooseDetail(const TGLDummyCube& ADummy);
    // Tells the budget what a moving frame cost, from AStart on.
    void NoteMovingFrame(std::chrono::steady_clock::time_point AStart);
    void DrawLines(const TGLLines& L, float ALineScale);
    void DrawArrow(const TGLArrowLine& A);
    void DrawSphere(const TGLSphere& S);
    void DrawMesh(const TSolidMesh& M);
    void SetSmoothLines(bool AOn);
    void SetMaterial(const TColorVector& ADiffuse);
    TGpuLines& Upload(const TGLLines& L);
    void DropUnseen();

    QOpenGLFunctions_2_1* F = nullptr;
    std::unordered_map<std::uint64_t, TGpuLines> FLines;
    std::uint64_t FUploadCount = 0;
    std::int64_t FSmoothNodesLimit = DefaultSmoothNodesLimit;
    std::int64_t FMovingPictureNodes = DefaultMovingPictureNodes;
    std::int64_t FGatheredPlanNodes = DefaultGatheredPlanNodes;
    std::int64_t FSentAtOnceNodes = DefaultSentAtOnceNodes;
    bool FSmoothNow = true;
    bool FSimplify = true;
    bool FMoving = false;
    bool FRecolourIntoPicture = false;
    bool FRecolouredSmooth = false; // smooth runs were drawn into the picture again
    TFrameBudget FBudget;
    TMovingDetail FDetail; // of this frame's runs, while moving or FInterim
    // The picture at rest is still being made over several frames: until it is whole, the
    // frames show the runs as a moving frame would, so that the whole path stays in sight.
    bool FInterim = false;
    double FRunDrawMs = 0;          // spent drawing the runs this frame
    std::int64_t FRunDrawNodes = 0; // and the nodes drawn
    // The frame's view, for the run levels.
    TMatrix4d FClip{};
    double FPixelWorld = 0;
    int FTargetWidth = 1, FTargetHeight = 1;
    unsigned FTargetFramebuffer = 0; // the framebuffer the frame goes to
    TRunDrawPlan FPlan;
    // The kept picture of the runs and what it was made of.
    struct TPictureKey {
        TMatrix4d Clip{};
        int Width = 0, Height = 0;
        std::int32_t Level = -1;
        bool Smooth = false;
        float LineScale = 1;
        TColor Back = 0;
        friend bool operator==(const TPictureKey&, const TPictureKey&) = default;
    };
    std::unique_ptr<QOpenGLFramebufferObject> FPicture;
    TPictureKey FPictureKey;
    // What goes into the picture, and how far the frames so far have drawn it.
    TRunDrawPlan FPicturePlan;
    TPlanCursor FPictureCursor;
    TRunDrawGroup FBatch; // the strips of the plan drawn next
    bool FPictureDone = true;
    bool FFrameIncomplete = false;
    double FPictureSliceMs = 0;
    double FSliceRate = 0; // nodes a millisecond the last batch of a slice drew
    std::weak_ptr<const TRunLevels> FPictureLevels;
    std::vector<TRunStamp> FPictureStamps, FNowStamps;
    std::vector<std::int32_t> FOver; // runs drawn over the picture this frame
    std::vector<char> FInclude;      // runs planned (picture or over it)
    TRunDrawPlan FOverPlan;
    const TGLDummyCube* FPictured = nullptr; // the group shown from it this frame
    std::uint64_t FPicturesMade = 0;
    std::int64_t FPictureNodes = 0;
    std::int32_t FLastLevel = -1;
    // Vertex buffers of the simplified levels of one set of levels, a chunk each
    // (LevelChunks.h), made as the levels are first drawn.
    struct TLevelUpload {
        std::vector<unsigned> Chunks; // the buffers made so far
        std::uint32_t Whole = 0;      // chunks filled whole
        std::uint32_t Filled = 0;     // nodes filled of the chunk after them
        std::uint32_t Nodes = 0;      // of the level
    };
    std::weak_ptr<const TRunLevels> FLevelsOf;
    std::vector<TLevelUpload> FLevelUploads;
    std::int32_t FDrawLevel = -1; // the level the planned runs are drawn from now
    std::uint32_t FDrawLevelNodes = 0;
    const TGLDummyCube* FDrawFrom = nullptr; // whose levels
    bool FDrawGathered = false;              // its nodes gathered a batch at a time
    std::int64_t FDriverLevelNodes = DefaultDriverLevelNodes;
    std::int64_t FGatherBatchNodes = DefaultGatherBatchNodes;
    std::vector<TVector3f> FGathered;       // the nodes of a batch
    TRunDrawGroup FGatherStrips;            // and its strips
    std::vector<TChunkStrips> FChunkStrips; // its strips split by chunk
    std::uint32_t FLevelChunkNodes = LevelChunkNodes;
    TSolidMesh FCylinder, FCone, FSphere;
};
