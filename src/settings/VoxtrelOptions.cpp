/*
 * Ties the viewer's preferences to their keys in the INI file. The loading and saving inherited
 * from TmoxOptionSaver both go through the table that PersistedProperties builds, so a key is read
 * and written under the same name. Fields hold the values as stored; range checks happen in
 * getters such as PlaybackSpeed, not while loading.
 */
#include "VoxtrelOptions.h"

std::unique_ptr<TVoxtrelOptions> ViewerOptions;

namespace {
constexpr const char* COptionsSection = "Options";
}

// The base starts with the class name as its section, so the section is set before loading.
// LoadOptions can run here because the fields already have their defaults and the virtual
// PersistedProperties already resolves to this class.
TVoxtrelOptions::TVoxtrelOptions(const std::string& AFileName)
    : TmoxOptionSaver(AFileName, "TVoxtrelOptions") {
    SetSection(COptionsSection);
    LoadOptions();
}

TVoxtrelOptions::TVoxtrelOptions() : TmoxOptionSaver("", "TVoxtrelOptions", false) {
    SetSection(COptionsSection);
}

// Copies the raw fields instead of the getters' results, so a stored language "de", which Language
// reports as "ru", survives the copy. A new option needs a line here as well as in
// PersistedProperties.
void TVoxtrelOptions::Assign(const TVoxtrelOptions* Source) {
    if (!Source || Source == this)
        return;
    SetFileName(Source->FileName());
    SetSection(Source->Section());
    FBackColor = Source->FBackColor;
    FArrowsSize = Source->FArrowsSize;
    FArrowsVisible = Source->FArrowsVisible;
    FCutColor = Source->FCutColor;
    FFeedColor = Source->FFeedColor;
    FBoundLinePattern = Source->FBoundLinePattern;
    FFeedLinePattern = Source->FFeedLinePattern;
    FPickSensitiv = Source->FPickSensitiv;
    FSelFromColor = Source->FSelFromColor;
    FSelToColor = Source->FSelToColor;
    FSelWidth = Source->FSelWidth;
    FShowFeed = Source->FShowFeed;
    FArcSegmentSize = Source->FArcSegmentSize;
    FSmoothSmallArcs = Source->FSmoothSmallArcs;
    FRapidSpeed = Source->FRapidSpeed;
    FAcceleration = Source->FAcceleration;
    FJunctionDeviation = Source->FJunctionDeviation;
    FExtendedDialect = Source->FExtendedDialect;
    FLanguage = Source->FLanguage;
    FColorBy = Source->FColorBy;
    FPlaybackSpeed = Source->FPlaybackSpeed;
    FPlaybackRest = Source->FPlaybackRest;
    FToolMarkerSize = Source->FToolMarkerSize;
}

// A stored 7 is not among the offered speeds and gives 10, while 0 is in the list and is returned
// as it is.
std::int32_t TVoxtrelOptions::PlaybackSpeed() const {
    for (const std::int32_t S : PlaybackSpeeds)
        if (S == FPlaybackSpeed)
            return S;
    return 10;
}

// The entries point into this object, so the list must not outlive it. Each field's type selects
// the conversion: a 16-bit pattern stored as 65537 is read as 1. The base list is empty, which
// makes "BackColor" the first entry, and SaveOptions records a failed write under that name.
TPersistedProperties TVoxtrelOptions::PersistedProperties() {
    TPersistedProperties List = TmoxOptionSaver::PersistedProperties();
    List.insert(List.end(), {
                                {"BackColor", &FBackColor},
                                {"ArrowsSize", &FArrowsSize},
                                {"ArrowsVisible", &FArrowsVisible},
                                {"CutColor", &FCutColor},
                                {"FeedColor", &FFeedColor},
                                {"BoundLinePattern", &FBoundLinePattern},
                                {"FeedLinePattern", &FFeedLinePattern},
                                {"PickSensitiv", &FPickSensitiv},
                                {"SelFromColor", &FSelFromColor},
                                {"SelToColor", &FSelToColor},
                                {"SelWidth", &FSelWidth},
                                {"ShowFeed", &FShowFeed},
                                {"ArcSegmentSize", &FArcSegmentSize},
                                {"SmoothSmallArcs", &FSmoothSmallArcs},
                                {"RapidSpeed", &FRapidSpeed},
                                {"Acceleration", &FAcceleration},
                                {"JunctionDeviation", &FJunctionDeviation},
                                {"ExtendedDialect", &FExtendedDialect},
                                {"Language", &FLanguage},
                                {"ColorBy", &FColorBy},
                                {"PlaybackSpeed", &FPlaybackSpeed},
                                {"PlaybackRest", &FPlaybackRest},
                                {"ToolMarkerSize", &FToolMarkerSize},
                            });
    return List;
}
