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
    EXPECT_FALSE(isDataFolder(root.string()));
    for (const char* part : {"images", "audio", "fonts"}) {
        fs::path folder = root / (std::string("with-") + part);
        fs::create_directories(folder / part);
        EXPECT_TRUE(isDataFolder(folder.string())) << part;
    }
    // A file of that name is not the folder.
    fs::create_directories(root / "file");
    std::FILE* file = std::fopen((root / "file" / "images").c_str(), "w");
    std::fclose(file);
    EXPECT_FALSE(isDataFolder((root / "file").string()));
    EXPECT_FALSE(isDataFolder((root / "missing").string()));
}

TEST_F(DataFolderTest, ADataFolderAsWorkingDirectoryStaysPut) {
    fs::create_directories(root / "elsewhere" / "fonts");
    setenv("ZAVRELLE_DATA", root.c_str(), 1);
    EXPECT_TRUE(enterDataFolder());
    EXPECT_EQ(fs::current_path(), root / "elsewhere");
}

TEST_F(DataFolderTest, TheNamedFolderComesFirst) {
    fs::create_directories(root / "named" / "images");
    setenv("ZAVRELLE_DATA", (root / "named").c_str(), 1);
    ASSERT_EQ(dataFolderCandidates().front(), (root / "named").string());
    EXPECT_TRUE(enterDataFolder());
    EXPECT_EQ(fs::current_path(), root / "named");
}

TEST_F(DataFolderTest, ANamedFolderWithoutDataIsPassedOver) {
    fs::create_directories(root / "named");
    setenv("ZAVRELLE_DATA", (root / "named").c_str(), 1);
    std::vector<std::string> candidates = dataFolderCandidates();
    ASSERT_EQ(candidates.size(), 3u);
    // The test build keeps the fallback on the source tree's data.
    EXPECT_TRUE(enterDataFolder());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), candidates.back()));
}
