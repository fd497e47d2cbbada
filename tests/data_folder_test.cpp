#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A scratch folder of the test run's own, removed again at the end.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("zavrelle-data-" + std::to_string(::getpid()));
        fs::create_directories(root / "elsewhere");
        fs::current_path(root / "elsewhere");
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(root);
        unsetenv("ZAVRELLE_DATA");
    }
    fs::path root;
};

} // namespace

TEST_F(DataFolderTest, AnyOneOfTheThreeFoldersMakesADataFolder) {
    EXPECT_FALSE(isDataFolder(root.string())) << root;
    for (const char* part : {"images", "audio", "fonts"}) {
        fs::path folder = root / (std::string("with-") + part);
        fs::create_directories(folder / part);
        EXPECT_TRUE(isDataFolder(folder.string())) << part;
    }
    // A file of that name is not the folder.
    fs::create_directories(root / "file");
    std::FILE* file = std::fopen((root / "file" / "images").c_str(), "w");
    std::fclose(file);
    EXPECT_FALSE(isDataFolder((root / "file").string())) << root / "file";
    EXPECT_FALSE(isDataFolder((root / "missing").string())) << root / "missing";
}

TEST_F(DataFolderTest, ADataFolderAsWorkingDirectoryStaysPut) {
    fs::create_directories(root / "elsewhere" / "fonts");
    setenv("ZAVRELLE_DATA", root.c_str(), 1);
    EXPECT_TRUE(enterDataFolder()) << "from " << fs::current_path();
    EXPECT_EQ(fs::current_path(), root / "elsewhere");
}

TEST_F(DataFolderTest, TheNamedFolderComesFirst) {
    fs::create_directories(root / "named" / "images");
    setenv("ZAVRELLE_DATA", (root / "named").c_str(), 1);
    ASSERT_EQ(dataFolderCandidates().front(), root / "named");
    EXPECT_TRUE(enterDataFolder()) << "from " << fs::current_path();
    EXPECT_EQ(fs::current_path(), root / "named");
}

// Set but empty is as good as unset: the search goes on to the source tree's
// data, which the test build keeps as its fallback.
TEST_F(DataFolderTest, AnEmptyNameNamesNoFolder) {
    setenv("ZAVRELLE_DATA", "", 1);
    EXPECT_TRUE(namedDataFolder().empty()) << namedDataFolder();
    std::vector<fs::path> candidates = dataFolderCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_TRUE(enterDataFolder()) << "from " << fs::current_path();
    EXPECT_TRUE(fs::equivalent(fs::current_path(), candidates.back()))
        << fs::current_path() << " is not " << candidates.back();
}

struct WrongFolder {
    const char* name;
    // Makes the folder to be named, in the scratch folder.
    void (*make)(const fs::path& folder);
    const char* fault;
};

void PrintTo(const WrongFolder& wrong, std::ostream* out) {
    *out << wrong.name;
}

class WrongNamedFolderTest : public DataFolderTest,
                             public ::testing::WithParamInterface<WrongFolder> {};

// A folder the player named that is no data folder is not passed over for
// another: the game names it, says what is wrong, and stays where it is.
TEST_P(WrongNamedFolderTest, EndsTheSearchInOneLineNamingIt) {
    const WrongFolder wrong = GetParam();
    fs::path named = root / "named";
    wrong.make(named);
    setenv("ZAVRELLE_DATA", named.c_str(), 1);
    EXPECT_EQ(dataFolderFault(named), wrong.fault);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(enterDataFolder()) << "entered " << fs::current_path();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "zavrelle: ZAVRELLE_DATA names " + named.string() + ", which " + wrong.fault + "\n");
    EXPECT_EQ(fs::current_path(), root / "elsewhere");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, WrongNamedFolderTest,
    ::testing::Values(
        WrongFolder{"Missing", [](const fs::path&) {}, "does not exist"},
        WrongFolder{"AFile",
                    [](const fs::path& folder) { std::fclose(std::fopen(folder.c_str(), "w")); },
                    "is not a folder"},
        WrongFolder{"ALoop",
                    [](const fs::path& folder) { fs::create_symlink(folder.filename(), folder); },
                    "is a loop of symbolic links"},
        WrongFolder{"WithoutData",
                    [](const fs::path& folder) { fs::create_directories(folder / "docs"); },
                    "holds no game data (images/, audio/, fonts/)"}),
    [](const ::testing::TestParamInfo<WrongFolder>& info) { return info.param.name; });
