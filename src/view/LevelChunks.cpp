/*
 * Divides a level into chunks that share one node with their neighbour and rewrites line strips to
 * fit them. SplitStripsByChunk takes its chunk count and ranges from the other two functions, so
 * all three must be given the same node counts.
 */
#include "LevelChunks.h"

#include <algorithm>

std::uint32_t LevelChunkCount(std::uint32_t ANodes, std::uint32_t AChunkNodes) {
    // Counts segments, not nodes: with chunks of 4, five nodes fit in one chunk and six need two.
    return ANodes < 2 ? 1 : (ANodes - 2) / AChunkNodes + 1;
}

TChunkRange LevelChunk(std::uint32_t AChunk, std::uint32_t ANodes, std::uint32_t AChunkNodes) {
    // 64 bits keep the product and the added shared node from wrapping.
    const std::uint64_t First = std::uint64_t(AChunk) * AChunkNodes;
    const std::uint64_t End = std::min<std::uint64_t>(First + AChunkNodes + 1, ANodes);
    return {std::uint32_t(std::min<std::uint64_t>(First, ANodes)), std::uint32_t(End)};
}

void SplitStripsByChunk(const std::int32_t* AFirst, const std::int32_t* ACount, std::size_t AStrips,
                        std::uint32_t ANodes, std::vector<TChunkStrips>& AOut,
                        std::uint32_t AChunkNodes) {
    const std::uint32_t Chunks = LevelChunkCount(ANodes, AChunkNodes);
    AOut.resize(Chunks);
    for (TChunkStrips& C : AOut) {
        C.First.clear();
        C.Count.clear();
    }
    for (std::size_t I = 0; I < AStrips; ++I) {
        std::uint32_t First = std::uint32_t(AFirst[I]);
        const std::uint32_t End = First + std::uint32_t(ACount[I]);
        // A strip of one node draws nothing; the last node alone is in no chunk of its own.
        while (End - First >= 2) {
            // With chunks of 4 in a level of 10 nodes, a strip of nodes 2..7 becomes first 2,
            // count 3 in chunk 0 and first 0, count 4 in chunk 1.
            const std::uint32_t K = std::min(First / AChunkNodes, Chunks - 1);
            const TChunkRange R = LevelChunk(K, ANodes, AChunkNodes);
            const std::uint32_t PartEnd = std::min(End, R.End);
            AOut[K].First.push_back(std::int32_t(First - R.First));
            AOut[K].Count.push_back(std::int32_t(PartEnd - First));
            First = PartEnd - 1; // the next part starts with this part's last node
        }
    }
}
