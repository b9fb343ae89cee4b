// The studio's safety rules: the token, the Host and Origin a request must
// name, the nesting of a JSON body, and file names confined to the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SharedTestSupport.h"
#include "studio/StudioSafety.h"

namespace tavro::studio {
namespace {

// NewToken gives 32 lowercase hex characters and a different string on each call. TokenMatches is
// true only for exactly the same string: an empty one, one a character short, one a character long
// and one of the same length but different are all refused.
TEST(StudioSafety, TokensAreFreshAndComparedWhole) {
  const std::string token = NewToken();
  EXPECT_EQ(token.size(), 32u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(token, NewToken());
  EXPECT_TRUE(TokenMatches(token, token));
  for (const std::string& given : {std::string(), token.substr(0, 31), token + "0", std::string(32, '0')}) {
    EXPECT_FALSE(TokenMatches(given, token)) << given;
  }
  // Two empty strings still do not match, so a Studio whose token is empty cannot be passed by
  // sending none.
  EXPECT_FALSE(TokenMatches("", "")) << "an empty token admits nobody";
}

TEST(StudioSafety, HostMustNameTheStudiosOwnAddress) {
  for (const char* host : {"127.0.0.1:8765", "localhost:8765", "LocalHost:8765"}) {
    EXPECT_TRUE(HostAllowed(host, 8765)) << host;
  }
  // A page of another site reaching 127.0.0.1 by a name of its own (DNS
  // rebinding) sends its own name.
  for (const char* host : {"", "127.0.0.1", "localhost", "127.0.0.1:8766", "evil.example:8765",
                           "localhost.evil.example:8765", "127.0.0.1.nip.io:8765", "[::1]:8765", "0.0.0.0:8765",
                           "127.0.0.1:87650", ":8765"}) {
    EXPECT_FALSE(HostAllowed(host, 8765)) << host;
  }
  // A missing Origin is allowed. A present one must be http on an allowed name with the studio's
  // port, so "null", https, another name and another port are all refused.
  EXPECT_TRUE(OriginAllowed("", 8765));
  EXPECT_TRUE(OriginAllowed("http://127.0.0.1:8765", 8765));
  EXPECT_TRUE(OriginAllowed("http://localhost:8765", 8765));
  for (const char* origin : {"null", "https://127.0.0.1:8765", "http://evil.example:8765", "http://127.0.0.1:1"}) {
    EXPECT_FALSE(OriginAllowed(origin, 8765)) << origin;
  }
}

// JsonNesting gives the deepest bracket level and ignores brackets inside strings, even after an
// escaped quote. With a limit it stops counting at one past the limit, which is why a million
// brackets with limit 16 give 17.
TEST(StudioSafety, JsonNestingSkipsStringsAndStopsAtTheLimit) {
  EXPECT_EQ(JsonNesting(R"({"a": [1, {"b": [2]}]})"), 4);
  EXPECT_EQ(JsonNesting(R"({"text": "[[[[[[[[\"[[[["})"), 1);
  EXPECT_EQ(JsonNesting(std::string(1000000, '['), 16), 17);
}

// The folder holds a subfolder, with a sibling folder outside it. Three symbolic links are set up:
// out points to that outside folder, link.toml to the secret file in it, and sub/same.toml back to
// pile.toml inside.
class StudioFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "studio" / "sub");
    std::filesystem::create_directories(dir.path() / "outside");
    test::WriteFile(dir.path() / "studio" / "pile.toml", "");
    test::WriteFile(dir.path() / "outside" / "secret.toml", "");
    std::filesystem::create_symlink(dir.path() / "outside", dir.path() / "studio" / "out");
    std::filesystem::create_symlink(dir.path() / "outside" / "secret.toml", dir.path() / "studio" / "link.toml");
    std::filesystem::create_symlink(dir.path() / "studio" / "pile.toml", dir.path() / "studio" / "sub" / "same.toml");
  }
  std::filesystem::path folder() const { return dir.path() / "studio"; }
  test::TempDir dir;
};

// Names that resolve inside are taken, including a leading "./", an upper-case extension and a
// link whose target is inside; the file need not exist yet.
TEST_F(StudioFolder, NamesInsideTheFolderAreTaken) {
  for (const char* name : {"pile.toml", "sub/new.toml", "./pile.toml", "sub/same.toml", "Pile.TOML"}) {
    const Confinement confined = ConfineName(folder(), name, "toml");
    ASSERT_TRUE(confined.file) << name << ": " << confined.problem;
    EXPECT_TRUE(InsideFolder(folder(), confined.file->path)) << name;
  }
  // The confined path is canonical, so a link inside the folder resolves to its target.
  EXPECT_EQ(ConfineName(folder(), "sub/same.toml", "toml").file->path,
            std::filesystem::canonical(folder() / "pile.toml"));
}

// Each refusal's problem text must hold its reason phrase. Backslashes and the "c:" drive form are
// refused for their characters, not read as paths.
TEST_F(StudioFolder, NamesLeadingOutOrOddAreRefusedWithTheirReason) {
  struct Refused {
    std::string name;
    const char* reason;
  };
  const Refused cases[] = {
      {"", "no file name given"},
      {"../outside/secret.toml", "must not lead out of the studio's folder"},
      {"sub/../../outside/secret.toml", "must not lead out"},
      {(dir.path() / "outside" / "secret.toml").string(), "must be relative"},
      {"/etc/passwd.toml", "must be relative"},
      {"out/secret.toml", "through a symbolic link"},
      {"link.toml", "through a symbolic link"},
      {"out/new.toml", "through a symbolic link"},
      {"pile.dat", "must end in .toml"},
      {"pile", "must end in .toml"},
      {"sub/", "is a folder"},
      {std::string("pi\0le.toml", 10), "a character a file name should not hold"},
      {"pile\n.toml", "a character"},
      {"..\\outside\\secret.toml", "a character"},
      {"c:pile.toml", "a character"},
      {std::string(300, 'a') + ".toml", "longer than 255"},
  };
  for (const Refused& refused : cases) {
    const Confinement confined = ConfineName(folder(), refused.name, "toml");
    EXPECT_FALSE(confined.file) << refused.name;
    EXPECT_NE(confined.problem.find(refused.reason), std::string::npos) << refused.name << ": " << confined.problem;
  }
  // When several extensions are allowed, space-separated, the message joins them with commas and a
  // final "or".
  EXPECT_EQ(ConfineName(folder(), "site.txt", "cpt gef ags").problem, "the file name must end in .cpt, .gef or .ags");
}

}  // namespace
}  // namespace tavro::studio
