#include "FiniteCoordinates.h"
#include "LocaleFormat.h"
#include "SafeFile.h"
#include "gCodeReader.h"

// The coordinates file is built and written in blocks of about a megabyte, so that its size
// costs no memory; the safe writer publishes it only when it is complete. A coordinate that is
// not a finite number ends the export: the file is never published.
void TgCodeReader::SaveToFile(const std::string& AFileName, char DecimalSeparator) const {
    constexpr std::size_t BlockBytes = 1u << 20;
    TSafeFileWriter Writer(AFileName);
    std::string Block;
    Block.reserve(BlockBytes + 256);
    for (const TgCodePoint& P : *FPoints) {
        if (!P.IsCoordinate())
            continue;
        CheckFiniteCoordinate(P.X(), AFileName);
        CheckFiniteCoordinate(P.Y(), AFileName);
        CheckFiniteCoordinate(P.Z(), AFileName);
        AppendFixed(Block, P.X(), 4, DecimalSeparator);
        Block += ' ';
        AppendFixed(Block, P.Y(), 4, DecimalSeparator);
        Block += ' ';
        AppendFixed(Block, P.Z(), 4, DecimalSeparator);
        Block += P.Cutting() ? " 1\r\n" : " 0\r\n";
        if (Block.size() >= BlockBytes) {
            Writer.Write(Block);
            Block.clear();
        }
    }
    Writer.Write(Block);
    Writer.Commit();
}

void TgCodeReader::SaveToFile(const std::string& AFileName) const {
    SaveToFile(AFileName, LocaleDecimalSeparator());
}
