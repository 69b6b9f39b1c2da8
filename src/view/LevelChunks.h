#pragma once
// A simplified level's nodes go to the driver in chunks rather than in one array: a software
// driver allocates and first touches an array of 150 MB (the finest level of ten million
// lines) in one call of more than a third of a second, during which the window does nothing. Chunk K holds the nodes
// K * AChunkNodes .. (K + 1) * AChunkNodes, the last of them also the first of the next chunk,
// so a strip that runs into the next chunk is drawn as two strips that share that node.
#include <cstdint>
#include <vector>

constexpr std::uint32_t LevelChunkNodes = 1u << 20;

struct TChunkRange {
    std::uint32_t First = 0, End = 0; // nodes First .. End - 1 of the level
};

// The chunks of a level of ANodes nodes (one, maybe empty, for fewer than two nodes).
std::uint32_t LevelChunkCount(std::uint32_t ANodes, std::uint32_t AChunkNodes = LevelChunkNodes);
TChunkRange LevelChunk(std::uint32_t AChunk, std::uint32_t ANodes,
                       std::uint32_t AChunkNodes = LevelChunkNodes);

// Line strips, each as its first node and its node count.
struct TChunkStrips {
    std::vector<std::int32_t> First, Count;
};

// The strips AFirst[I], ACount[I] (I < AStrips) of a level of ANodes nodes, as strips of each
// chunk, their first nodes counted from the chunk's first: AOut gets one entry per chunk.
void SplitStripsByChunk(const std::int32_t* AFirst, const std::int32_t* ACount, std::size_t AStrips,
                        std::uint32_t ANodes, std::vector<TChunkStrips>& AOut,
                        std::uint32_t AChunkNodes = LevelChunkNodes);
