// The studio's server as a browser meets it: real HTTP on 127.0.0.1, with
// the safety headers, the refusals, and many clients at once.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SharedTestSupport.h"
#include "studio/StudioSafety.h"
#include "studio/StudioServer.h"

namespace tavro::studio {
namespace {

using Json = nlohmann::ordered_json;
// Headers sends this token in the X-Tavro-Token header.
constexpr const char* kToken = "fedcba9876543210fedcba9876543210";

// Binding to port 0 lets the system pick a free port, which Bind returns. Listen blocks on its own
// thread, so TearDown must call Stop before join, or the join would wait forever.
class StudioServing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(test::SourcePath("examples/offshore_pipe_si.toml"), dir.path() / "offshore_pipe_si.toml");
    server = std::make_unique<StudioServer>(StudioOptions{dir.path(), kToken, 0, ""});
    port = server->Bind(0);
    ASSERT_GT(port, 0);
    listening = std::thread([this] { server->Listen(); });
  }
  void TearDown() override {
    server->Stop();
    listening.join();
  }
  httplib::Headers Headers() const { return {{"X-Tavro-Token", kToken}}; }

  test::TempDir dir;
  std::unique_ptr<StudioServer> server;
  int port = 0;
  std::thread listening;
};

TEST_F(StudioServing, AnswersWithItsSafetyHeadersAndRefusesStrangers) {
  httplib::Client client("127.0.0.1", port);
  // The page alone takes the token in its query.
  auto page = client.Get((std::string("/?token=") + kToken).c_str());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("script-src 'self'"), std::string::npos);
  // No cross-origin allowance is sent, so pages of other sites cannot read the answers.
  EXPECT_FALSE(page->has_header("Access-Control-Allow-Origin"));

  // Without the token both the page and the API are refused with 403.
  EXPECT_EQ(client.Get("/")->status, 403);
  EXPECT_EQ(client.Get("/api/files")->status, 403);
  httplib::Headers rebound = Headers();
  rebound.emplace("Host", "attacker.example:" + std::to_string(port));
  // The right token does not help when the Host names another site.
  EXPECT_EQ(client.Get("/api/files", rebound)->status, 403);
  // The encoded "../" in the name is decoded and refused as a name (400), since the token and Host
  // are right.
  EXPECT_EQ(client.Get("/api/open?name=..%2F..%2Fetc%2Fpasswd.toml", Headers())->status, 400);
  const std::string big(kMaxRequestBytes + 10, ' ');
  EXPECT_EQ(client.Post("/api/run", Headers(), big, "application/json")->status, 413);
}

// Six clients each make four rounds, sending a malformed run before each good one. All 24 good
// runs must match the summary of the single run made first.
TEST_F(StudioServing, ManyClientsAtOnceGetTheSameAnswers) {
  httplib::Client client("127.0.0.1", port);
  const Json caseJson = Json::parse(client.Get("/api/open?name=offshore_pipe_si.toml", Headers())->body)["case"];
  const std::string body = Json({{"case", caseJson}}).dump();
  const std::string expected = Json::parse(client.Post("/api/run", Headers(), body, "application/json")->body)["summary"].dump();
  std::atomic<int> same{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client own("127.0.0.1", port);
      for (int k = 0; k < 4; ++k) {
        // Runs between malformed requests, which must not disturb them.
        own.Post("/api/run", Headers(), c % 2 ? "{\"case\": [" : "{\"case\": {\"pile\": 1e999}}", "application/json");
        auto answer = own.Post("/api/run", Headers(), body, "application/json");
        if (answer && answer->status == 200 && Json::parse(answer->body)["summary"].dump() == expected) ++same;
      }
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(same, 24);
}

}  // namespace
}  // namespace tavro::studio
