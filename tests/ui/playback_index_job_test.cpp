// Playback's time index built on a worker thread: the same index as one built in place, kept
// whole when the reader it came from goes, and a job cancelled or dropped under way.
#include "PlaybackIndexJob.h"
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Straight cuts and arcs at two feeds: about 130 entries per arc line.
std::string ArcProgram(int Arcs) {
    std::string P = "G0 X0 Y0 Z1\nG1 Z-1 F600\n";
    for (int I = 0; I < Arcs; ++I) {
        P += "G1 X10 Y0 F" + std::to_string(I % 2 ? 600 : 900) + "\n";
        P += "G2 X10 Y0 I-10 J0\n";
        P += "G1 X0 Y0\n";
    }
    return P;
}

std::unique_ptr<TgCodeReader> Read(const std::string& Program) {
    auto R = std::make_unique<TgCodeReader>();
    R->LoadFromBytes(Program);
    R->SetMotionSettings({6000, 200, 0.01});
    R->SetArcSegmentSize(0.5);
    R->Recognize();
    return R;
}

} // namespace

TEST(PlaybackIndexJob, GivesTheIndexBuiltInPlaceEvenWhenTheReaderHasGone) {
    auto Reader = Read(ArcProgram(20));
    TPlaybackIndex InPlace;
    InPlace.Build(Reader->SharedPoints(), Reader->MotionRecord(), Reader->MotionSettings());
    TPlaybackIndexJob Job(Reader->SharedPoints(), Reader->MotionRecord(), Reader->MotionSettings());
    EXPECT_EQ(Job.Points(), Reader->SharedPoints());
    Reader.reset(); // the job holds what it reads
    const TPlaybackIndex Index = Job.Take();
    EXPECT_TRUE(Job.Ended());
    EXPECT_EQ(Job.Progress(), 1.0);
    ASSERT_EQ(Index.Count(), InPlace.Count());
    EXPECT_GT(Index.Count(), 2000);
    for (std::int32_t E = 0; E < Index.Count(); ++E)
        ASSERT_EQ(Index.EndOf(E), InPlace.EndOf(E)) << E;
    EXPECT_EQ(Index.At(Index.Seconds() / 3).Entry, InPlace.At(InPlace.Seconds() / 3).Entry);
}

TEST(PlaybackIndexJob, CancelledOrDroppedUnderWay) {
    // Enough entries for the worker to look for a stop request on the way (a million).
    const auto Reader = Read(ArcProgram(10000));
    ASSERT_GT(Reader->Points().Count(), 1 << 20);
    {
        TPlaybackIndexJob Job(Reader->SharedPoints(), Reader->MotionRecord(),
                              Reader->MotionSettings());
        Job.Cancel();
        EXPECT_THROW(Job.Take(), TPlaybackIndexJob::TCancelled);
        EXPECT_TRUE(Job.Ended());
    }
    // Dropped while at work: it stops and waits for the worker, which touches nothing after.
    for (int I = 0; I < 3; ++I)
        TPlaybackIndexJob(Reader->SharedPoints(), Reader->MotionRecord(), Reader->MotionSettings());
    EXPECT_EQ(Reader->SharedPoints().use_count(), 2); // the reader's and this one: no job's
}
