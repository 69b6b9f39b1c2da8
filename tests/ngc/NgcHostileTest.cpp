// Whatever the bytes, the extended dialect ends in a path or in one of its errors: it neither
// crashes nor hangs nor grows without bound.
#include "Errors.h"
#include "NgcTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs Program and returns "" or the error; an exception of another kind fails the test.
std::string Outcome(const std::string& Program) {
    TgCodeReader R;
    try {
        RunExtended(R, Program);
    } catch (const EgCodeError& E) {
        return E.what();
    } catch (const EOutOfMemory& E) {
        return E.what();
    } catch (const std::exception& E) {
        ADD_FAILURE() << "unexpected " << E.what();
    }
    return {};
}

TEST(NgcHostile, OddInputsEndInAnErrorOrAPath) {
    const std::string Cases[] = {
        std::string(100000, '['),
        "G0 X" + std::string(100000, '-') + "1\n",
        "#1=" + std::string(5000, '#') + "1\n",
        "G0 X1e999\nG2 X1 R1e308\n",
        "G0 X99999999999999999999999999999\nG3 X-1 I1e300 J0\n",
        "G2 X0.001 I1e-300\n",
        "o<a> sub\no<a> endsub\no<a> endsub\n",
        "o1 while [1]\no1 do\no1 endwhile\n",
        "G81 R1 Z-1 L99999\n",
        "M98 P1 L200000\nO1\nM99\n",
        "#<_x>=1\nG0 X#<_x> Y#<_X>\n",
        "G10 L2 P1 X[1/3]\nG55.5\nG92.9 X1\nM-5\nT999 M6\n",
        std::string("G0 X1\0G0 X2\n", 12),
        "\xEF\xBB\xBF(a\nG0 X1\n",
    };
    for (const std::string& C : Cases) {
        SCOPED_TRACE(C.substr(0, 60));
        Outcome(C);
    }
    // The examples and the fuzzer's regressions too.
    for (const char* Folder : {"/examples", "/fuzz/regressions"})
        for (const auto& F :
             std::filesystem::directory_iterator(VOXTREL_SOURCE_DIR + std::string(Folder))) {
            SCOPED_TRACE(F.path().string());
            std::ifstream In(F.path(), std::ios::binary);
            Outcome(std::string(std::istreambuf_iterator<char>(In), {}));
        }
}

} // namespace
