// The rules of the settings' e-mail page: the port, the account, the priority and the font size.
#include "features/mail/windows/email_settings_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace tvx::settings;

TEST(EmailRules, APortOutsideOneTo65535StoresTheDefault) {
  const std::pair<const char*, int32_t> cases[] = {
      {"0", 25},     {"abc", 25},  {"", 25}, {"70000", 25},    {"-25", 25},
      {"65536", 25}, {"587", 587}, {"1", 1}, {"65535", 65535}, {" 465 ", 465},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(StoredSmtpPort(text), port) << '"' << text << '"';
  EXPECT_EQ(PortOfEncryption(true), 465);
  EXPECT_EQ(PortOfEncryption(false), 25);
}

TEST(EmailRules, AnAccountNeedsLoginHostAndSenderAndBlanksCountAsEmpty) {
  EXPECT_TRUE(SmtpAccountComplete("jan", "smtp.example.pl", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("jan", "   ", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("", "smtp.example.pl", "jan@example.pl"));
  EXPECT_FALSE(SmtpAccountComplete("jan", "smtp.example.pl", "\t"));
}

TEST(EmailRules, PriorityAndFontSizeKeepTheStoredValueForWhatTheyCannotShow) {
  EXPECT_EQ(PriorityItem(1, -1), 0);
  EXPECT_EQ(PriorityItem(3, -1), 2);
  EXPECT_EQ(PriorityItem(7, 1), 1) << "another value selects nothing new";
  EXPECT_EQ(PriorityOfItem(0, 3), 1);
  EXPECT_EQ(PriorityOfItem(-1, 3), 3);
  EXPECT_EQ(StoredFontSize("12", 10), 12);
  EXPECT_EQ(StoredFontSize("0", 10), 10);
  EXPECT_EQ(StoredFontSize("", 10), 10);
}
