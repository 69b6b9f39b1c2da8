// The choice of dialect: a program that uses nothing of the extended dialect is read the same
// in both.
#include "GoldenFolders.h"
#include "NgcTestSupport.h"

namespace {

TEST(NgcDialect, NamesChooseTheDialect) {
    EXPECT_EQ(DialectByName("base"), TDialect::Base);
    EXPECT_EQ(DialectByName("Extended"), TDialect::Extended);
    EXPECT_FALSE(DialectByName("ngc"));
    TgCodeReader R;
    EXPECT_EQ(DialectOf(R), TDialect::Base);
    UseDialect(R, TDialect::Extended);
    EXPECT_EQ(DialectOf(R), TDialect::Extended);
    UseDialect(R, TDialect::Base);
    EXPECT_EQ(DialectOf(R), TDialect::Base);
}

// The golden programs in millimetres with nothing ignored: the same entries, bit for bit, and
// the same run time.
TEST(NgcDialect, APlainProgramGivesTheSamePointListInBothDialects) {
    int Compared = 0;
    for (const TGoldenCase& C : GoldenCases()) {
        if (C.Extended())
            continue;
        TgCodeReader Base, Extended;
        Base.LoadFormFile(C.Program.string());
        Base.Recognize();
        if (!Base.IgnoredLines().Empty() || C.Name == "inch")
            continue;
        SCOPED_TRACE(C.Name);
        ++Compared;
        UseDialect(Extended, TDialect::Extended);
        Extended.LoadFormFile(C.Program.string());
        Extended.Recognize();
        EXPECT_TRUE(Extended.IgnoredLines().Empty());
        ASSERT_EQ(Base.Points().Count(), Extended.Points().Count());
        for (std::int32_t I = 0; I < Base.Points().Count(); ++I) {
            const TgCodePoint &A = Base.Points()[I], &B = Extended.Points()[I];
            EXPECT_EQ(A.X(), B.X()) << I;
            EXPECT_EQ(A.Y(), B.Y()) << I;
            EXPECT_EQ(A.Z(), B.Z()) << I;
            EXPECT_EQ(A.Cutting(), B.Cutting()) << I;
            EXPECT_EQ(A.Line(), B.Line()) << I;
            EXPECT_EQ(A.MCode(), B.MCode()) << I;
            EXPECT_EQ(A.Speed(), B.Speed()) << I;
            EXPECT_EQ(A.Tool(), B.Tool()) << I;
        }
        EXPECT_EQ(Base.RunTime().Seconds, Extended.RunTime().Seconds);
    }
    EXPECT_GE(Compared, 3);
}

// A failing program keeps the entries made before its failing line, and the next one starts
// afresh.
TEST(NgcDialect, AnErrorKeepsWhatCameBeforeItsLine) {
    TgCodeReader R;
    UseDialect(R, TDialect::Extended);
    R.LoadFromBytes("G0 X1\nG0 X2\nG0 X[1/0]\n");
    EXPECT_THROW(R.Recognize(), EgCodeError);
    EXPECT_EQ(R.Points().Count(), 2);
    RunExtended(R, "G0 X3\n");
    ExpectPath(R, {{3, 0, 0, false}});
}

} // namespace
