// The core libraries stack in one order; a library may include its own folder
// and the ones below it, never one above it, and core code never includes
// widget code (src/<dir>/ui/). The check reads the source tree, so a wrong
// include fails here even before it would make a link cycle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. A new core folder is added here at its place in the stack.
const std::vector<std::string> kLayers = {"platform", "domain", "database", "link",
                                          "status", "pages", "peripherals", "shell"};

int layerOf(const std::string& dir) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == dir)
            return static_cast<int>(i);
    return -1;
}

bool isWidgetPath(const fs::path& relative) {
    for (const auto& part : relative)
        if (part == "ui")
            return true;
    return false;
}

// Every include of a core file (src/<dir>/, outside ui/) that breaks the
// stack, as "file: include" lines; empty when the tree is sound.
std::vector<std::string> layeringFaults(const fs::path& src) {
    std::vector<std::string> faults;
    const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    for (const auto& top : fs::directory_iterator(src)) {
        if (!top.is_directory())
            continue;
        const std::string dir = top.path().filename().string();
        const int own = layerOf(dir);
        if (own < 0) {
            faults.push_back("src/" + dir + ": folder not placed in the library stack");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const fs::path rel = fs::relative(entry.path(), src);
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") || isWidgetPath(rel))
                continue;
            if (rel == fs::path("shell") / "main.cpp")
                continue;  // the program's entry point builds the widgets
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string target = m[1].str();
                const auto slash = target.find('/');
                const std::string where = "src/" + rel.generic_string() + ": " + target;
                if (target.rfind("ui/", 0) == 0 || target.find("/ui/") != std::string::npos) {
                    faults.push_back(where + " (widget code)");
                    continue;
                }
                if (slash == std::string::npos)
                    continue;  // a file of the same folder
                const std::string folder = target.substr(0, slash);
                if (!fs::is_directory(src / folder))
                    continue;  // not one of ours
                const int theirs = layerOf(folder);
                if (theirs < 0 || theirs > own)
                    faults.push_back(where + " (above " + dir + ")");
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

TEST(Layering, NoCoreFolderIncludesOneAboveItOrWidgetCode) {
    const auto faults = layeringFaults(fs::path(ORVANE_SOURCE_DIR) / "src");
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The check itself, on small made-up trees: it must catch each kind of fault.
TEST(Layering, CheckFindsEachKindOfFault) {
    struct Case {
        const char* file;
        const char* text;
        bool fault;
    };
    const Case cases[] = {
        {"database/A.cpp", "#include \"domain/NameTables.h\"\n", false},
        {"database/A.cpp", "#include \"database/B.h\"\n#include <QString>\n", false},
        {"database/A.cpp", "#include \"B.h\"\n", false},
        {"database/A.cpp", "#include \"pages/ZoneCodec.h\"\n", true},
        {"domain/A.h", "  #  include \"database/DataModule.h\"\n", true},
        {"link/A.cpp", "#include \"link/ui/UModem.h\"\n", true},
        {"link/A.cpp", "#include \"ui/UModem.h\"\n", true},
        {"link/ui/UModem.cpp", "#include \"shell/Login.h\"\n", false},
        {"shell/main.cpp", "#include \"shell/ui/UMain.h\"\n", false},
        {"platform/strings/S.h", "#include \"status/X.h\"\n", true},
        {"gadgets/A.cpp", "#include \"platform/Strings.h\"\n", true},
    };
    const fs::path root = fs::temp_directory_path() /
                          ("orvane-layering-" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        fs::remove_all(root);
        for (const auto& dir : kLayers)
            fs::create_directories(root / dir);
        const fs::path file = root / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << c.text;
        EXPECT_EQ(!layeringFaults(root).empty(), c.fault) << c.file << " with " << c.text;
    }
    fs::remove_all(root);
}

}  // namespace
