// Files and folders: types, listings, text files read line by line.
#include <gtest/gtest.h>

#include "rt.h"
#include "rt_test.h"

namespace {

namespace t = rt::test;

// Every line of a text file, and whether eof held before each read.
std::vector<std::string> lines_of(const std::string& path) {
    // Reading stops at eof. The guard stops the loop after 100 reads, so a reader whose eof never
    // turns true fails the comparison instead of hanging. A file that won't open gives an empty
    // list plus a failure that names the path.
    auto file = rt::TextFile::open(path);
    EXPECT_TRUE(file.has_value()) << path;
    std::vector<std::string> lines;
    if (!file) return lines;
    for (int guard = 0; !file->eof() && guard < 100; ++guard) lines.push_back(file->read_line());
    return lines;
}

// Only LF ends a line. Every CR is dropped, even one inside a line, so "a\rb" becomes "ab".
// Trailing text with no LF is still a line, an empty file has no lines, and bytes above 127 and
// NUL come back unchanged. Each case rewrites f.txt.
TEST(TextFile, LinesEndAtLineFeedWithCarriageReturnsDropped) {
    t::Harness h;
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        std::string bytes;
        V lines;
    } cases[] = {
        {"lf", "one\ntwo\n", V{"one", "two"}},
        {"crlf", "one\r\ntwo\r\n", V{"one", "two"}},
        {"no final lf", "one\r\ntwo", V{"one", "two"}},
        {"empty lines", "\n\r\n\nx", V{"", "", "", "x"}},
        {"lone cr inside", "a\rb\n", V{"ab"}},
        {"empty file", "", V{}},
        {"8-bit bytes", "caf\xe9\n\xff\x80\n", V{"caf\xe9", "\xff\x80"}},
        {"nul byte", std::string("a\0b\n", 4), V{std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.write_file("f.txt", c.bytes);
        EXPECT_EQ(lines_of("f.txt"), c.lines);
    }
}

// eof turns true as soon as the last line and its LF have been read. Later reads give "" and leave
// eof true.
TEST(TextFile, ReadingPastTheEndGivesEmptyLines) {
    t::Harness h;
    h.write_file("f.txt", "12\n");
    auto file = rt::TextFile::open("f.txt");
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->eof());
    EXPECT_EQ(file->read_line(), "12");
    EXPECT_TRUE(file->eof());
    EXPECT_EQ(file->read_line(), "");
    EXPECT_EQ(file->read_line(), "");
    EXPECT_TRUE(file->eof());
}

// An empty file still opens, rather than giving no file, and it is at its end before any read.
TEST(TextFile, EmptyFileIsAtItsEndAtOnce) {
    t::Harness h;
    h.write_file("empty.txt", "");
    auto file = rt::TextFile::open("empty.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->eof());
    EXPECT_EQ(file->read_line(), "");
}

// write_file creates parent folders, so tn.png exists only as a folder. A trailing slash still
// finds a folder, and an empty path is None. can_open and TextFile::open fail for folders just as
// they do for missing paths.
TEST(Files, MissingAndUnopenablePathsAreToldApart) {
    t::Harness h;
    h.write_file("text/click.txt", "a\n");
    h.write_file("jigsaw/one/tn.png/inside", "");  // a folder named like a file
    EXPECT_EQ(rt::file_type("text/click.txt"), rt::FileType::File);
    EXPECT_EQ(rt::file_type("text"), rt::FileType::Folder);
    EXPECT_EQ(rt::file_type("text/"), rt::FileType::Folder);
    EXPECT_EQ(rt::file_type("text/none.txt"), rt::FileType::None);
    EXPECT_EQ(rt::file_type(""), rt::FileType::None);
    EXPECT_TRUE(rt::can_open("text/click.txt"));
    EXPECT_FALSE(rt::can_open("text/none.txt"));
    EXPECT_FALSE(rt::can_open("jigsaw/one/tn.png"));
    EXPECT_FALSE(rt::TextFile::open("text/none.txt"));
    EXPECT_FALSE(rt::TextFile::open("jigsaw/one/tn.png"));
    EXPECT_FALSE(rt::TextFile::open("text"));
}

// The order is plain byte order and case-sensitive: '.' (46) < 'B' (66) < '_' (95) < 'a' (97) <
// 'b' (98). No numeric sort, so "a10" comes before "a2.jpg". Folders are listed like files, and a
// trailing slash gives the same list.
TEST(Files, ListingHoldsDotEntriesAndIsInNameOrder) {
    t::Harness h;
    for (const char* name : {"pics/b.png", "pics/B.png", "pics/a10/x", "pics/a2.jpg", "pics/_z",
                             "pics/.hidden"})
        h.write_file(name, "");
    EXPECT_EQ(rt::read_dir("pics"), (std::vector<std::string>{".", "..", ".hidden", "B.png",
                                                               "_z", "a10", "a2.jpg", "b.png"}));
    EXPECT_EQ(rt::read_dir("pics/"), rt::read_dir("pics"));
}

// The folder is made by writing a file and then removing it, which leaves it empty but present.
TEST(Files, ListingOfAnEmptyFolderHasOnlyTheDotEntries) {
    t::Harness h;
    h.write_file("empty/x", "");
    std::remove("empty/x");
    EXPECT_EQ(rt::read_dir("empty"), (std::vector<std::string>{".", ".."}));
}

// A file or a missing path lists as empty. An empty folder lists as its two dot entries, so the
// two cases can be told apart.
TEST(Files, ListingOfAFileOrMissingFolderIsEmpty) {
    t::Harness h;
    h.write_file("file.txt", "x");
    EXPECT_TRUE(rt::read_dir("file.txt").empty());
    EXPECT_TRUE(rt::read_dir("none").empty());
}

}  // namespace
