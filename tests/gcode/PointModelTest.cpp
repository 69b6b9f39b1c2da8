// The entry and the list that holds entries by value.
#include "gCodeReader.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The constructor chosen decides the kind. A machine code of -1 marks a coordinate entry, which
// reports a fixed speed of 1000 and tool 0; a machine-function entry reports zero coordinates and
// no cutting.
TEST(TgCodePoint, TheTwoKindsOfEntry) {
    const TgCodePoint C(1.5, -2, 3, true, 7);
    EXPECT_EQ(C.X(), 1.5);
    EXPECT_EQ(C.Y(), -2);
    EXPECT_EQ(C.Z(), 3);
    EXPECT_TRUE(C.Cutting());
    EXPECT_EQ(C.Line(), 7);
    EXPECT_EQ(C.MCode(), -1);
    EXPECT_EQ(C.Speed(), 1000);
    EXPECT_EQ(C.Tool(), 0);

    const TgCodePoint M(3, 12000, 2, 9);
    EXPECT_EQ(M.X(), 0);
    EXPECT_EQ(M.Y(), 0);
    EXPECT_EQ(M.Z(), 0);
    EXPECT_FALSE(M.Cutting());
    EXPECT_EQ(M.MCode(), 3);
    EXPECT_EQ(M.Speed(), 12000);
    EXPECT_EQ(M.Tool(), 2);
    EXPECT_EQ(M.Line(), 9);
    // The list holds entries by value, so their size counts for each one. Three doubles take 24
    // bytes, leaving 8 for everything else.
    EXPECT_LE(sizeof(TgCodePoint), 32u);
}

TEST(TgCodePoint, SharedRoomKeepsEachKindConsistent) {
    // The extreme speeds and the largest tool number show that no bits are lost in the shared
    // room. The minimum is written as a subtraction because 2147483648 does not fit an int.
    TgCodePoint M(0, -2147483647 - 1, 255, 0);
    EXPECT_EQ(M.Speed(), -2147483647 - 1);
    // The setter has to ignore this call: stored in the shared room, the 5 would overwrite the
    // speed.
    M.SetX(5); // a machine-function entry has no coordinates
    EXPECT_EQ(M.X(), 0);
    EXPECT_EQ(M.Speed(), -2147483647 - 1);
    M.SetSpeed(2147483647);
    EXPECT_EQ(M.Speed(), 2147483647);

    TgCodePoint C(1, 2, 3, false, 0);
    C.SetSpeed(5); // a coordinate entry's speed is always 1000
    EXPECT_EQ(C.Speed(), 1000);
    EXPECT_EQ(C.X(), 1);
    C.SetMCode(5); // becomes a machine-function entry: no coordinates, no speed yet
    EXPECT_EQ(C.X(), 0);
    EXPECT_EQ(C.Y(), 0);
    EXPECT_EQ(C.Speed(), 0);
    // Going back restores the kind but not the old place: the coordinates were given up by the
    // first change and are now zero.
    C.SetMCode(-1);
    EXPECT_EQ(C.Speed(), 1000);
    EXPECT_EQ(C.X(), 0);
}

// The vector holds floats, so a round trip loses precision: 0.1 comes back as the double equal to
// 0.1f, while a value like -7.25 is exact in both.
TEST(TgCodePoint, AsVectorIsThirtyTwoBit) {
    TgCodePoint P(0.1, -7.25, 1e10, false, 0);
    const TVector3f V = P.AsVector();
    EXPECT_EQ(V.X, 0.1f);
    EXPECT_EQ(V.Y, -7.25f);
    EXPECT_EQ(V.Z, 1e10f);
    P.SetAsVector(V);
    EXPECT_EQ(P.X(), static_cast<double>(0.1f));
    EXPECT_NE(P.X(), 0.1);
    EXPECT_EQ(TgCodePoint(4, 100, 1, 0).AsVector(), (TVector3f{0, 0, 0}));
}

std::string IndexError(std::int32_t I) {
    return "List index out of bounds (" + std::to_string(I) + ")";
}

TEST(TPointsStorage, AddInsertReplaceAndBounds) {
    TPointsStorage L;
    EXPECT_EQ(L.Add(TgCodePoint(1, 0, 0, false, 0)), 0);
    EXPECT_EQ(L.Add(TgCodePoint(3, 0, 0, false, 2)), 1);
    // Inserting at 1 puts the new entry between the two present ones, giving X values 1, 2, 3.
    L.Insert(1, TgCodePoint(2, 0, 0, true, 1));
    L.Insert(3, TgCodePoint(6, 0, 7, 3)); // at Count: appends
    ASSERT_EQ(L.Count(), 4);
    EXPECT_EQ(L[0].X(), 1);
    EXPECT_EQ(L[1].X(), 2);
    EXPECT_EQ(L[2].X(), 3);
    EXPECT_EQ(L[3].MCode(), 6);
    L.SetPoint(2, TgCodePoint(9, 9, 9, true, 2));
    EXPECT_EQ(L.GetPoint(2).X(), 9);
    EXPECT_EQ(L.Count(), 4);

    // Reading and replacing accept 0 to Count - 1, so 4 is out of range here. Insert also accepts
    // Count itself, which is why its first bad index below is 5.
    for (std::int32_t Bad : {-1, 4, 1000}) {
        try {
            L.GetPoint(Bad);
            ADD_FAILURE() << Bad;
        } catch (const EListError& E) {
            EXPECT_EQ(E.what(), IndexError(Bad));
        }
        EXPECT_THROW(L.SetPoint(Bad, TgCodePoint(0, 0, 0, false, 0)), EListError);
    }
    EXPECT_THROW(L.Insert(5, TgCodePoint(0, 0, 0, false, 0)), EListError);
    EXPECT_THROW(L.Insert(-1, TgCodePoint(0, 0, 0, false, 0)), EListError);
    // A rejected call must leave the list as it was.
    EXPECT_EQ(L.Count(), 4);

    L.Clear();
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.begin(), L.end());
    EXPECT_THROW(L.GetPoint(0), EListError);
}

TEST(TPointsStorage, GrowsPastManyEntriesAndCopies) {
    TPointsStorage L;
    for (int I = 0; I < 300000; ++I)
        L.Add(TgCodePoint(I, -I, 0.5 * I, I % 2 == 0, I));
    // Everything moves up by one, so index K now holds the entry made with I = K - 1; index 300000
    // has Y = -299999.
    L.Insert(0, TgCodePoint(-1, 0, 0, false, 0));
    ASSERT_EQ(L.Count(), 300001);
    EXPECT_EQ(L[1].X(), 0);
    EXPECT_EQ(L[300000].Y(), -299999);
    TPointsStorage Copy = L;
    // Clearing and refilling the source shows that the copy has entries of its own.
    L.Clear();
    L.Add(TgCodePoint(42, 0, 0, false, 0));
    EXPECT_EQ(Copy.Count(), 300001);
    EXPECT_EQ(Copy[150000].Z(), 0.5 * 149999);
    EXPECT_EQ(L[0].X(), 42);
}

} // namespace

TEST(TPointsStorage, EntriesHeldBeyondTheNextProgramStayAsTheyWere) {
    TgCodeReader R;
    R.LoadFromBytes("G1 X1 Y2 Z3\nM3\nG1 X4\n");
    R.Recognize();
    // Sharing ownership keeps the list, and the raw pointer taken from it, alive while the reader
    // moves on to another program.
    const std::shared_ptr<const TPointsStorage> Held = R.SharedPoints();
    const double* XYZ = Held->XYZ();
    // the coordinates in a row, one entry every XYZStride doubles
    EXPECT_EQ(XYZ[0], 1);
    EXPECT_EQ(XYZ[2], 3);
    // M3 takes an entry too, so "G1 X4" is the third one; it names no Y and keeps the 2 from the
    // first line.
    EXPECT_EQ(XYZ[2 * TPointsStorage::XYZStride], 4);
    EXPECT_EQ(XYZ[2 * TPointsStorage::XYZStride + 1], 2);

    R.LoadFromBytes("G0 X9\n");
    R.Recognize();
    EXPECT_EQ(R.Points().Count(), 1);
    ASSERT_EQ(Held->Count(), 3);
    // The same address shows that the held entries were not moved either, so a pointer obtained
    // earlier can still be used.
    EXPECT_EQ(Held->XYZ(), XYZ);
    EXPECT_EQ((*Held)[2].X(), 4);
}
