/*
 * Sorts G and M codes into modal groups by plain lookup, without any state. NgcReadBlock uses the
 * groups as slots, so two codes of one group cannot share a line, apart from M7 with M8. Moving a
 * code to another group therefore changes which lines are accepted.
 */
#include "NgcCodes.h"

// Takes ten times the G number: 40 is G4 and 400 is G40. Each decimal code needs its own case, as
// nothing is rounded: 595 is Unknown, not G59.
TGGroup GGroupOf(std::int32_t C) {
    switch (C) {
    case 0:
    case 10:
    case 20:
    case 30:
    case 730:
    case 740:
    case 800:
    case 810:
    case 820:
    case 830:
    case 840:
    case 850:
    case 860:
    case 870:
    case 880:
    case 890:
    case 50:
    case 51:
    case 52:
    case 330:
    case 331:
    case 382:
    case 383:
    case 384:
    case 385:
    case 760:
        return TGGroup::Motion;
    case 170:
    case 180:
    case 190:
        return TGGroup::Plane;
    case 900:
    case 910:
        return TGGroup::Distance;
    case 901:
    case 911:
        return TGGroup::ArcDistance;
    case 930:
    case 940:
    case 950:
        return TGGroup::FeedMode;
    case 200:
    case 210:
        return TGGroup::Units;
    case 400:
    case 410:
    case 420:
    case 411:
    case 421:
        return TGGroup::CutterComp;
    case 430:
    case 431:
    case 432:
    case 490:
        return TGGroup::ToolLength;
    case 980:
    case 990:
        return TGGroup::Retract;
    case 540:
    case 550:
    case 560:
    case 570:
    case 580:
    case 590:
    case 591:
    case 592:
    case 593:
        return TGGroup::System;
    case 610:
    case 611:
    case 640:
        return TGGroup::PathControl;
    case 960:
    case 970:
        return TGGroup::SpindleMode;
    case 100:
    case 280:
    case 281:
    case 300:
    case 301:
    case 520:
    case 920:
    case 921:
    case 922:
    case 923:
        return TGGroup::NonModal;
    case 40:
        return TGGroup::Dwell;
    // A slot apart from Motion lets G53 stand beside G0 or G1 on one line.
    case 530:
        return TGGroup::Machine;
    default:
        return TGGroup::Unknown;
    }
}

bool IsUndrawnMotion(std::int32_t C) {
    return C == 50 || C == 51 || C == 52 || C == 330 || C == 331 || (C >= 382 && C <= 385) ||
           C == 760;
}

// The range also takes in decimals such as 811, so the answer holds only for codes that GGroupOf
// accepts. G80 (800) is a Motion code but no cycle.
bool IsCannedCycle(std::int32_t C) {
    return C == 730 || C == 740 || (C >= 810 && C <= 890);
}

// The ranges do not overlap, so the order of the tests is free; gaps such as M54..M59 and M69 give
// Unknown.
TMGroup MGroupOf(std::int32_t C) {
    if (C == 0 || C == 1 || C == 2 || C == 30 || C == 60)
        return TMGroup::Stop;
    if (C == 6 || C == 61)
        return TMGroup::ToolChange;
    if (C >= 3 && C <= 5)
        return TMGroup::Spindle;
    if (C >= 7 && C <= 9)
        return TMGroup::Coolant;
    if (C >= 48 && C <= 53)
        return TMGroup::Override;
    if ((C >= 62 && C <= 68) || (C >= 70 && C <= 73) || C == 98 || C == 99 ||
        (C >= 100 && C <= 199))
        return TMGroup::Other;
    return TMGroup::Unknown;
}
