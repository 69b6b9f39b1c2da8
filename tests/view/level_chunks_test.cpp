// A level's nodes in chunks: every strip, split where it runs into the next chunk, still draws
// exactly its own segments, each part inside one chunk.
#include "LevelChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using TSegments = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Lists the segments the strips draw as pairs of neighbouring nodes. A strip of N nodes gives N -
// 1 pairs, and one of 0 or 1 nodes gives none. Shift turns numbers counted within a chunk into
// numbers of the level: First 3, Count 3 and Shift 8 give (11, 12) and (12, 13).
TSegments SegmentsOf(const std::vector<std::int32_t>& First, const std::vector<std::int32_t>& Count,
                     std::uint32_t Shift) {
    TSegments S;
    for (std::size_t I = 0; I < First.size(); ++I)
        for (std::int32_t K = 1; K < Count[I]; ++K)
            S.emplace_back(Shift + First[I] + K - 1, Shift + First[I] + K);
    return S;
}

} // namespace

TEST(LevelChunks, ChunksCoverTheLevelAndShareTheirBoundaryNodes) {
    struct TCase {
        std::uint32_t Nodes, Chunks;
    };
    // A chunk of size 4 holds four segments, so up to five nodes. Nine nodes fit two chunks, 0 to
    // 4 and 4 to 8, and the tenth opens a third. An empty level still has one chunk, with an empty
    // range.
    for (const TCase& C : {TCase{0, 1}, {1, 1}, {2, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}}) {
        SCOPED_TRACE(C.Nodes);
        ASSERT_EQ(LevelChunkCount(C.Nodes, 4), C.Chunks);
        EXPECT_EQ(LevelChunk(0, C.Nodes, 4).First, 0u);
        EXPECT_EQ(LevelChunk(C.Chunks - 1, C.Nodes, 4).End, C.Nodes);
        for (std::uint32_t K = 0; K + 1 < C.Chunks; ++K) {
            EXPECT_EQ(LevelChunk(K, C.Nodes, 4).End, K * 4 + 5);
            EXPECT_EQ(LevelChunk(K + 1, C.Nodes, 4).First, LevelChunk(K, C.Nodes, 4).End - 1);
        }
    }
}

TEST(LevelChunks, SplitStripsDrawTheSameSegmentsInsideTheirChunks) {
    // The fixed seed makes each run of the test try the same strips.
    std::mt19937 Random(7);
    constexpr std::uint32_t Nodes = 103, ChunkNodes = 8;
    for (int Trial = 0; Trial < 200; ++Trial) {
        std::vector<std::int32_t> First, Count;
        for (int I = 0; I < 6; ++I) {
            const auto F = std::int32_t(Random() % Nodes);
            First.push_back(F);
            // The remainder lies between 0 and Nodes - F, so a strip may be empty or a single node
            // but does not run past the level's end.
            Count.push_back(std::int32_t(Random() % (Nodes - F + 1)));
        }
        std::vector<TChunkStrips> Chunks;
        SplitStripsByChunk(First.data(), Count.data(), First.size(), Nodes, Chunks, ChunkNodes);
        ASSERT_EQ(Chunks.size(), LevelChunkCount(Nodes, ChunkNodes));
        TSegments Drawn;
        for (std::uint32_t K = 0; K < Chunks.size(); ++K) {
            const TChunkRange R = LevelChunk(K, Nodes, ChunkNodes);
            for (std::size_t I = 0; I < Chunks[K].First.size(); ++I) {
                EXPECT_GE(Chunks[K].Count[I], 2);
                // Parts are numbered from their chunk's first node, so their end is compared with
                // the chunk's length, not with R.End.
                EXPECT_LE(std::uint32_t(Chunks[K].First[I] + Chunks[K].Count[I]), R.End - R.First);
            }
            const TSegments S = SegmentsOf(Chunks[K].First, Chunks[K].Count, R.First);
            Drawn.insert(Drawn.end(), S.begin(), S.end());
        }
        TSegments Expected = SegmentsOf(First, Count, 0);
        // Splitting groups the segments by chunk, so both lists are sorted before they are
        // compared. Strips may overlap, and keeping the repeated pairs shows that a segment is
        // drawn as often as before.
        std::sort(Drawn.begin(), Drawn.end());
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(Drawn, Expected);
    }
}
