#pragma once
// The viewer's display and interpretation preferences, kept in section "Options".
#include "Colors.h"
#include "MotionPlanner.h"
#include "moxOptionSaver.h"

#include <cstdint>
#include <memory>
#include <string>

class TVoxtrelOptions : public TmoxOptionSaver {
public:
    // Sets the defaults, the section "Options", and loads the file (its folder is created).
    explicit TVoxtrelOptions(const std::string& AFileName);
    // The defaults in section "Options", bound to no file: nothing is created or loaded.
    TVoxtrelOptions();

    // Copies FileName, Section and every value; nullptr does nothing.
    void Assign(const TVoxtrelOptions* Source);

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor V) { FBackColor = V; }
    std::int32_t ArrowsSize() const { return FArrowsSize; }
    void SetArrowsSize(std::int32_t V) { FArrowsSize = V; }
    bool ArrowsVisible() const { return FArrowsVisible; }
    void SetArrowsVisible(bool V) { FArrowsVisible = V; }
    TColor CutColor() const { return FCutColor; }
    void SetCutColor(TColor V) { FCutColor = V; }
    TColor FeedColor() const { return FFeedColor; }
    void SetFeedColor(TColor V) { FFeedColor = V; }
    std::uint16_t BoundLinePattern() const { return FBoundLinePattern; }
    void SetBoundLinePattern(std::uint16_t V) { FBoundLinePattern = V; }
    std::uint16_t FeedLinePattern() const { return FFeedLinePattern; }
    void SetFeedLinePattern(std::uint16_t V) { FFeedLinePattern = V; }
    std::int32_t PickSensitiv() const { return FPickSensitiv; }
    void SetPickSensitiv(std::int32_t V) { FPickSensitiv = V; }
    TColor SelFromColor() const { return FSelFromColor; }
    void SetSelFromColor(TColor V) { FSelFromColor = V; }
    TColor SelToColor() const { return FSelToColor; }
    void SetSelToColor(TColor V) { FSelToColor = V; }
    float SelWidth() const { return FSelWidth; }
    void SetSelWidth(float V) { FSelWidth = V; }
    bool ShowFeed() const { return FShowFeed; }
    void SetShowFeed(bool V) { FShowFeed = V; }
    double ArcSegmentSize() const { return FArcSegmentSize; }
    void SetArcSegmentSize(double V) { FArcSegmentSize = V; }
    bool SmoothSmallArcs() const { return FSmoothSmallArcs; }
    void SetSmoothSmallArcs(bool V) { FSmoothSmallArcs = V; }
    // The machining-time estimate: the speed of rapid moves (mm/min), the acceleration (mm/s²,
    // 0: no speed ramps) and the junction deviation of corners (mm).
    double RapidSpeed() const { return FRapidSpeed; }
    void SetRapidSpeed(double V) { FRapidSpeed = V; }
    double Acceleration() const { return FAcceleration; }
    void SetAcceleration(double V) { FAcceleration = V; }
    double JunctionDeviation() const { return FJunctionDeviation; }
    void SetJunctionDeviation(double V) { FJunctionDeviation = V; }
    // The dialect programs are read in: false the viewer's own, true the extended one
    // (RS274/NGC).
    bool ExtendedDialect() const { return FExtendedDialect; }
    void SetExtendedDialect(bool V) { FExtendedDialect = V; }
    // The language of the interface, taken at the next start: "ru" (the program's own) or "en";
    // any other value in the file reads as "ru" and stays in the file as it is.
    std::string Language() const { return FLanguage == "en" ? FLanguage : std::string("ru"); }
    void SetLanguage(const std::string& V) { FLanguage = V; }
    // The view's colouring (ColorBy.h: 0 by move kind, 1 feed, 2 spindle speed, 3 depth,
    // 4 tool, 5 program order), the playback's speed (a multiple of the machine's time, 0 as
    // fast as drawing allows), how the path still to run is drawn (PlaybackRest) and the tool
    // marker's size in pixels. A stored value out of range reads as the default.
    std::int32_t ColorBy() const { return FColorBy >= 0 && FColorBy <= 5 ? FColorBy : 0; }
    void SetColorBy(std::int32_t V) { FColorBy = V; }
    std::int32_t PlaybackSpeed() const;
    void SetPlaybackSpeed(std::int32_t V) { FPlaybackSpeed = V; }
    enum TPlaybackRest : std::int32_t { prDimmed = 0, prHidden = 1, prAsIs = 2 };
    std::int32_t PlaybackRest() const {
        return FPlaybackRest >= prDimmed && FPlaybackRest <= prAsIs ? FPlaybackRest : prDimmed;
    }
    void SetPlaybackRest(std::int32_t V) { FPlaybackRest = V; }
    std::int32_t ToolMarkerSize() const {
        return FToolMarkerSize >= MinToolMarker && FToolMarkerSize <= MaxToolMarker
                   ? FToolMarkerSize
                   : 24;
    }
    void SetToolMarkerSize(std::int32_t V) { FToolMarkerSize = V; }
    static constexpr std::int32_t MinToolMarker = 4, MaxToolMarker = 200;
    // The playback speeds offered, in order.
    static constexpr std::int32_t PlaybackSpeeds[] = {1, 2, 5, 10, 50, 100, 1000, 0};
    // The three of them as the interpreter takes them.
    TMotionSettings MotionSettings() const {
        return {FRapidSpeed, FAcceleration, FJunctionDeviation};
    }

protected:
    TPersistedProperties PersistedProperties() override;

private:
    TColor FBackColor = clBlack;
    std::int32_t FArrowsSize = 5;
    bool FArrowsVisible = true;
    TColor FCutColor = 0x0080FFFF;
    TColor FFeedColor = 0x00FFFF00;
    std::uint16_t FBoundLinePattern = 0x1111;
    std::uint16_t FFeedLinePattern = 0xCCCC;
    std::int32_t FPickSensitiv = 2;
    TColor FSelFromColor = 0x0080FF80;
    TColor FSelToColor = 0x000000FF;
    float FSelWidth = 8.0f;
    bool FShowFeed = true;
    double FArcSegmentSize = 0.5;
    bool FSmoothSmallArcs = false;
    double FRapidSpeed = 5000;
    double FAcceleration = 500;
    double FJunctionDeviation = 0.01;
    bool FExtendedDialect = false;
    std::string FLanguage = "ru";
    std::int32_t FColorBy = 0;
    std::int32_t FPlaybackSpeed = 10;
    std::int32_t FPlaybackRest = 0;
    std::int32_t FToolMarkerSize = 24;
};

// The live options: created by the main window (or the command line) at start-up. Their
// owner calls SaveOptions at shut-down; destroying them saves nothing.
extern std::unique_ptr<TVoxtrelOptions> ViewerOptions;
