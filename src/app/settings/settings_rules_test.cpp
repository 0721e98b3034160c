// The rules between the sales page's controls and the VAT RR fund's two fields.
#include "app/settings/settings_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace tvx::settings;

TEST(SalesRules, SkipDisablesTheTermAndAFixedDateOnlyTheCounter) {
  struct Case {
    TSalesStates States;
    TSalesEnabling Expected;
  };
  const Case cases[] = {
      {{kPaymentModeSkip, 1, 0}, {false, false, false, false}},
      {{kPaymentModeSkip, kPaymentTimingFixedDate, 0}, {false, false, false, false}},
      {{0, kPaymentTimingFixedDate, 0}, {false, true, true, false}},
      {{1, 3, 0}, {true, true, true, false}},
      {{1, 1, kDiscountForDocument}, {true, true, true, true}},
      {{1, 1, 1}, {true, true, true, false}},
      {{1, 1, 3}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.States.PaymentMode << "/" << c.States.PaymentTiming << "/"
                                    << c.States.DiscountType);
    const TSalesEnabling got = SalesEnabling(c.States);
    EXPECT_EQ(got.Counter, c.Expected.Counter);
    EXPECT_EQ(got.Timing, c.Expected.Timing);
    EXPECT_EQ(got.TimingLabel, c.Expected.TimingLabel);
    EXPECT_EQ(got.DiscountVisible, c.Expected.DiscountVisible);
  }
}

TEST(SalesRules, NoDeductionShowsWhateverFundIsStoredAndStoresCompensationOff) {
  EXPECT_EQ(FundShown(3, /*compensate=*/false), kNoFundDeduction);
  EXPECT_EQ(FundShown(3, /*compensate=*/true), 3u);
  EXPECT_EQ(FundShown(0, /*compensate=*/true), 0u);
  const TFundStored none = FundStored(kNoFundDeduction);
  EXPECT_EQ(none.Fund, 100);
  EXPECT_FALSE(none.Compensate);
  const TFundStored milk = FundStored(0);
  EXPECT_EQ(milk.Fund, 0);
  EXPECT_TRUE(milk.Compensate);
}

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

TEST(SlipRules, OptionsWithoutAButtonTickNothingAndSurviveAStore) {
  const TOptionTicks none{};
  // The cash slips show what the settings reader would make of the option.
  EXPECT_TRUE(ReceiptOptionTicks(3).First);
  EXPECT_TRUE(ReceiptOptionTicks(2).Second);
  EXPECT_FALSE(ReceiptOptionTicks(2).First);
  EXPECT_EQ(StoredReceiptOption(none, 2), 2);
  EXPECT_EQ(StoredReceiptOption({false, true, false}, 1), 2);
  const TOptionTicks three = RemittanceOptionTicks(3);
  EXPECT_FALSE(three.First || three.Second || three.Third);
  EXPECT_TRUE(RemittanceOptionTicks(4).Third);
  EXPECT_EQ(StoredRemittanceOption(none, 3), 3);
  EXPECT_EQ(StoredRemittanceOption({false, false, true}, 3), 4);
  EXPECT_EQ(StoredRemittanceOption({true, false, true}, 3), 1) << "tested in order";
  EXPECT_FALSE(RemittanceEnabling(kOutgoingTransfer, true).Purpose);
  EXPECT_TRUE(RemittanceEnabling(0, false).Purpose);
  EXPECT_FALSE(RemittanceEnabling(0, false).Options);
}

TEST(VindicationRules, ADateHidesTheCounterAndOnlyCashOrTransferShowTheInterestTerm) {
  struct Case {
    TVindicationStates States;
    TVindicationLayout Expected;
  };
  const Case cases[] = {
      {{kTimingDate, 0, 1, true}, {true, false, false, true, true}},
      {{1, 1, 1, false}, {false, true, true, true, true}},
      {{2, 1, kTimingDate, false}, {false, true, true, false, true}},
      {{1, 2, 1, false}, {false, true, true, false, false}},
      {{1, 10, kTimingDate, false}, {false, true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.States.ReminderTiming << "/" << c.States.InterestNotePaymentMode << "/"
                                    << c.States.InterestNoteTiming);
    const TVindicationLayout got = VindicationLayout(c.States);
    EXPECT_EQ(got.SingleRateEnabled, c.Expected.SingleRateEnabled);
    EXPECT_EQ(got.DateModeEnabled, c.Expected.DateModeEnabled);
    EXPECT_EQ(got.ReminderCounterVisible, c.Expected.ReminderCounterVisible);
    EXPECT_EQ(got.InterestCounterVisible, c.Expected.InterestCounterVisible);
    EXPECT_EQ(got.InterestTimingVisible, c.Expected.InterestTimingVisible);
  }
  EXPECT_EQ(StoredInterestMode({}, 3), 3);
  EXPECT_EQ(StoredInterestMode({false, true, false}, 3), 2);
  EXPECT_FALSE(InterestModeTicks(0).First || InterestModeTicks(0).Second || InterestModeTicks(0).Third);
}

TEST(DatabaseRules, AnOnlineBackupAddressIsEmptyOrHttps) {
  EXPECT_TRUE(OnlineBackupAddressAccepted(""));
  EXPECT_TRUE(OnlineBackupAddressAccepted("   "));
  EXPECT_TRUE(OnlineBackupAddressAccepted("https://kopie.example.pl"));
  EXPECT_TRUE(OnlineBackupAddressAccepted("HTTPS://kopie.example.pl/"));
  EXPECT_FALSE(OnlineBackupAddressAccepted("http://kopie.example.pl"));
  EXPECT_FALSE(OnlineBackupAddressAccepted("kopie.example.pl"));
  EXPECT_FALSE(OnlineBackupAddressAccepted("https://"));
}

TEST(FiscalRules, TheStoredCodeFollowsTheHandlersName) {
  const std::string novitus = "Novitus", emulator = "EmuFiscal", other = "novitus";
  EXPECT_EQ(FiscalHandlerCode(nullptr), 0);
  EXPECT_EQ(FiscalHandlerCode(&novitus), 1);
  EXPECT_EQ(FiscalHandlerCode(&emulator), 2);
  EXPECT_EQ(FiscalHandlerCode(&other), 0) << "letter case matters";
}
