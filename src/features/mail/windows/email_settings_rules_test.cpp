// The rules of the settings' e-mail page: the port, the account, the priority and the font size.
#include "features/mail/windows/email_settings_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

using namespace tvx::settings;

// Calls the page's rule functions directly with literal texts and numbers, so no test depends on
// another. The port cases sit on the edges: 65535 is kept while 65536, 0 and "abc" become 25, and
// blanks around a number are dropped.
TEST(EmailRules, APortOutsideOneTo65535StoresTheDefault) {
  const std::pair<const char*, int32_t> cases[] = {
      {"0", 25},     {"abc", 25},  {"", 25}, {"70000", 25},    {"-25", 25},
      {"65536", 25}, {"587", 587}, {"1", 1}, {"65535", 65535}, {" 465 ", 465},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(StoredSmtpPort(text), port) << '"' << text << '"';
  EXPECT_EQ(PortOfEncryption(true), 465);
  EXPECT_EQ(PortOfEncryption(false), 25);
}

// The encryption's choice moves the port only from the other choice's port (or an empty field).
TEST(EmailRules, TheEncryptionMovesOnlyTheOtherChoicesPort) {
  // No value means the typed port is left alone. 587 counts as a port without TLS/SSL, so it moves
  // to 465 when that is chosen and stays when it is not; 2665 stays both ways.
  const struct {
    const char* Text;
    bool Ssl;
    std::optional<int32_t> Port;
  } cases[] = {
      {"25", true, 465},
      {" 587 ", true, 465},
      {"", true, 465},
      {"465", false, 25},
      {"", false, 25},
      {"2665", true, std::nullopt},
      {"2665", false, std::nullopt},
      {"465", true, std::nullopt},
      {"25", false, std::nullopt},
      {"587", false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortAfterEncryptionChange(c.Text, c.Ssl), c.Port) << '"' << c.Text << '"' << (c.Ssl ? " TLS/SSL" : "");
}

TEST(EmailRules, AnAccountNeedsLoginHostAndSenderAndBlanksCountAsEmpty) {
  EXPECT_TRUE(SmtpAccountComplete("jan", "smtp.example.pl", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("jan", "   ", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("", "smtp.example.pl", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("jan", "smtp.example.pl", "\t"));
}

TEST(EmailRules, PriorityKeepsTheStoredValueForWhatItCannotShow) {
  // Items count from 0 and priorities from 1. The second argument is the fallback: 7 has no item,
  // so item 1 stays, and item -1 gives back the stored 3.
  EXPECT_EQ(PriorityItem(1, -1), 0);
  EXPECT_EQ(PriorityItem(3, -1), 2);
  EXPECT_EQ(PriorityItem(7, 1), 1) << "another value selects nothing new";
  EXPECT_EQ(PriorityOfItem(0, 3), 1);
  EXPECT_EQ(PriorityOfItem(-1, 3), 3);
}
