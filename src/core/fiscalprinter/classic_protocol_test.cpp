// Tests of the classic protocol's pieces: sequences against golden bytes, the answer reader's
// failures, the status bytes, the cash register data, Mazovia, and the port strings as a table.
#include "core/fiscalprinter/classic_protocol.h"

#include "core/fiscalprinter/mazovia.h"
#include "core/fiscalprinter/port_config.h"

#include <gtest/gtest.h>

namespace tvx::fiscalprinter {
namespace {

// Checks the protocol functions, the Mazovia conversion and the port strings without a printer or
// a port. Sequences and status bytes are compared with bytes written out by hand or sent through
// an encoder and back. The larger cases are tables, and their loops add the row's text or name to
// a failure so that the broken row can be found. The two constants here are the opening and the
// ending that frame a sequence in the expected bytes.
const std::string kEscP{kEsc, 'P'};
const std::string kEscEnd{kEsc, '\\'};

TEST(ClassicSequence, MatchesGoldenBytes) {
  EXPECT_EQ(BuildSequence({"22"}, "#s", {}), kEscP + "22#sAF" + kEscEnd);
  // A line of "Żółw" at A: the name in Mazovia, quantity, letter, price and value.
  const std::string texts = ToMazovia("Żółw") + "\r" + QuantityText(1.0) + "\rA/" +
                            AmountField(Currency::FromCents(1000)) + AmountField(Currency::FromCents(1000));
  // The checksum can be followed by hand: both "10.00/" fields, both CRs and both "1" bytes cancel
  // out. What is left, $ l A1 A2 92 w A and /, takes 0xFF to 0x3F.
  EXPECT_EQ(BuildSequence({"1"}, "$l", texts), kEscP + "1$l\xA1\xA2\x92w\r1\rA/10.00/10.00/" + "3F" + kEscEnd);
  // With two parameters the ";" between them belongs to the checksummed body; the expected digits
  // come from Checksum itself, so this line tests the layout only.
  EXPECT_EQ(BuildSequence({"1", "0"}, "$b", {}), kEscP + "1;0$b" + Checksum("1;0$b") + kEscEnd);
}

TEST(ClassicSequence, AmountsAndQuantities) {
  const struct {
    // Raw values are ten-thousandths, so 12345 and 12350 stand on either side of the half cent:
    // 123 cents against 124. The negative row shows that a half is rounded away from zero.
    int64_t Raw;
    const char* Text;
  } amounts[] = {{155000, "15.50/"}, {0, "0.00/"}, {12345, "1.23/"}, {12350, "1.24/"}, {-12350, "-1.24/"}};
  for (const auto& c : amounts) EXPECT_EQ(AmountField(Currency::FromRaw(c.Raw)), c.Text) << c.Raw;
  EXPECT_EQ(QuantityText(2.5), "2.5");
  EXPECT_EQ(QuantityText(0.125), "0.125");
  EXPECT_EQ(QuantityText(3), "3");
}

TEST(ClassicAnswer, ReadsAWholeAnswerAndRefusesTheRest) {
  const std::string good = kEscP + "1#N0" + Checksum("1#N0") + kEscEnd;
  std::string body;
  std::size_t used = 0;
  // The bytes after the ending must be neither an error nor part of the answer, so used stops at
  // the length of the good sequence.
  EXPECT_EQ(ReadAnswer(good + "xyz", body, used), TAnswerState::Complete);
  EXPECT_EQ(body, "1#N0");
  EXPECT_EQ(used, good.size());

  std::string badSum = good;
  // The third byte from the end is the checksum's second digit, as ESC and "\" follow it. It is
  // swapped for another valid digit; a character that is no hexadecimal digit would give Garbled
  // instead of BadChecksum.
  badSum[badSum.size() - 3] = badSum[badSum.size() - 3] == '0' ? '1' : '0';
  const struct {
    const char* What;
    std::string Bytes;
    // The "cut" row ends in a lone ESC and must still wait for more. The last row holds 4098 bytes
    // without an ending, which is past the cap, so waiting has to stop.
    TAnswerState State;
  } cases[] = {
      {"nothing yet", "", TAnswerState::Incomplete},
      {"cut", good.substr(0, good.size() - 1), TAnswerState::Incomplete},
      {"wrong checksum", badSum, TAnswerState::BadChecksum},
      {"garbage", "OK?garbage", TAnswerState::Garbled},
      {"ESC without P", std::string{kEsc, 'Q'}, TAnswerState::Garbled},
      {"no checksum", kEscP + kEscEnd, TAnswerState::Garbled},
      {"no end within the cap", kEscP + std::string(kMaxAnswer, 'a'), TAnswerState::TooLong},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAnswer(c.Bytes, body, used), c.State) << c.What;
}

TEST(ClassicStatus, BytesRoundTrip) {
  // The initializer follows the order of the struct's fields, not of the bits: Fiscal and
  // InTransaction are set here, which makes 0x60 + 8 + 2 = 0x6A.
  const TEnqStatus enq = DecodeEnq(EncodeEnq({true, false, true, false}));
  EXPECT_TRUE(enq.Fiscal);
  EXPECT_FALSE(enq.LastCommandFailed);
  EXPECT_TRUE(enq.InTransaction);
  EXPECT_FALSE(enq.LastTransactionCorrect);
  // Fiscal gives 8 and LastTransactionCorrect gives 1 on top of 0x60.
  EXPECT_EQ(EncodeEnq({true, false, false, true}), 0x69);
  // 0x74 is the fixed 0x70 plus 4, the online bit alone.
  const TDleStatus dle = DecodeDle(0x74);
  EXPECT_TRUE(dle.Online);
  EXPECT_FALSE(dle.PaperOut);
  EXPECT_FALSE(dle.PrinterError);
}

TEST(ClassicCashRegisterData, RatesCounterAndRefusals) {
  TCashRegisterData data;
  data.Fiscal = true;
  // The two markers travel as "100.00" and "101.00" and must come back as the negative constants,
  // not as percentages.
  data.Rates = {23.0, 8.0, 5.0, 0.0, kRateExempt, 0.0, kRateUnused};
  data.ReceiptCount = 41;
  TCashRegisterData read;
  ASSERT_TRUE(ParseCashRegisterData(FormatCashRegisterData(data), read));
  EXPECT_TRUE(read.Fiscal);
  EXPECT_EQ(read.Rates[0], 23.0);
  EXPECT_EQ(read.Rates[4], kRateExempt);
  EXPECT_EQ(read.Rates[6], kRateUnused);
  EXPECT_EQ(read.ReceiptCount, 41);
  // Two of these bodies lack the "2#X" start and the other three have fewer than 18 fields; a bare
  // "2#X" splits into one empty field.
  for (const char* bad : {"", "2#X", "1#N0", "2#X0;1;0;0/23.00", "2#X0;1;0;0;1;0;26;12;16/abc/8/5/0/100/0/101/41"})
    EXPECT_FALSE(ParseCashRegisterData(bad, read)) << bad;
}

TEST(Mazovia, PolishLettersRoundTrip) {
  const std::string polish = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
  const std::string bytes = ToMazovia(polish);
  // Each of these 18 letters takes two bytes in UTF-8 and one in Mazovia.
  EXPECT_EQ(bytes.size(), 18u);
  EXPECT_EQ(FromMazovia(bytes), polish);
  // The euro sign is three bytes in UTF-8 but must leave a single "?".
  EXPECT_EQ(ToMazovia("a€b"), "a?b");
}

TEST(PortConfigString, ReadAsThePortWindowReadsIt) {
  // Time-outs are compared with a default-constructed configuration, so changing a default does
  // not break rows that never set it.
  const TPortConfig defaults;
  // The rows pin down lenient reading: keys match in any case, "20 x" counts as 20, and a speed of
  // 0 or 9 data bits falls back to the default. A speed of 14400 is kept. For TCP and the hub,
  // PortName selects the kind and the name itself stays empty.
  const struct {
    const char* Text;
    TPortKind Kind;
    std::string PortName;
    int Speed;
    int ReadTimeout;
    int DataBits;
  } cases[] = {
      {"portname=com3;speed=19200", TPortKind::Serial, "com3", 19200, defaults.ReadTimeout, 8},
      {"Baud=1;Speed=19200", TPortKind::Serial, "", 9600, defaults.ReadTimeout, 8},
      {"PortName=COM1;Speed=14400", TPortKind::Serial, "COM1", 14400, defaults.ReadTimeout, 8},
      {"PortName=COM1;Speed=0", TPortKind::Serial, "COM1", 9600, defaults.ReadTimeout, 8},
      {"PortName=COM1;ReadTimeOut=20 x", TPortKind::Serial, "COM1", 9600, 20, 8},
      {"PortName=COM1;DataBits=9", TPortKind::Serial, "COM1", 9600, defaults.ReadTimeout, 8},
      {"PortName=/dev/ttyUSB0;DataBits=7", TPortKind::Serial, "/dev/ttyUSB0", 9600, defaults.ReadTimeout, 7},
      {"PortName=TCP/IP;Host=10.0.0.5;Port=6001", TPortKind::Tcp, "", 9600, defaults.ReadTimeout, 8},
      {"PortName=OICCommHub;HubChannelID=7", TPortKind::Hub, "", 9600, defaults.ReadTimeout, 8},
  };
  for (const auto& c : cases) {
    const TPortConfig read = ReadPortConfigString(c.Text);
    EXPECT_EQ(read.Kind, c.Kind) << c.Text;
    EXPECT_EQ(read.PortName, c.PortName) << c.Text;
    EXPECT_EQ(read.Speed, c.Speed) << c.Text;
    EXPECT_EQ(read.ReadTimeout, c.ReadTimeout) << c.Text;
    EXPECT_EQ(read.DataBits, c.DataBits) << c.Text;
    // No row sets the parity or the write time-out, so both must keep their defaults throughout.
    EXPECT_EQ(read.Parity, "N") << c.Text;
    EXPECT_EQ(read.WriteTimeout, defaults.WriteTimeout) << c.Text;
  }
}

TEST(PortConfigString, EachFormWrittenAndReadBack) {
  TPortConfig serial;
  serial.PortName = "COM2";
  serial.DataBits = 7;
  serial.Speed = 14400;
  serial.Parity = "S";
  serial.StopBits = 2;
  serial.FlowControl = "H";
  serial.ReadTimeout = 300;
  serial.WriteTimeout = 400;
  serial.UseReadBuffer = false;
  TPortConfig tcp;
  tcp.Kind = TPortKind::Tcp;
  tcp.Host = "192.168.1.20";
  tcp.Port = 6001;
  tcp.ConnectionTimeout = 3000;
  // A negative time-out has to survive writing and reading with its sign.
  tcp.Timeout = -1;
  TPortConfig hub;
  hub.Kind = TPortKind::Hub;
  hub.HubChannelID = "7";
  hub.HubChannelName = "kasa";
  hub.HubLinkName = "lacze";
  // The hub's time-out is written under the key "Timeout", the same key as for TCP; the port's
  // kind decides which field it belongs to.
  hub.HubTimeout = 1500;
  hub.ConnectToHubAsMaster = true;
  const struct {
    const TPortConfig& Config;
    const char* Text;
  } cases[] = {
      {serial, "PortName=COM2;DataBits=7;Speed=14400;Parity=S;StopBits=2;FlowControl=H;ReadTimeout=300;"
               "WriteTimeout=400;UseReadBuffer=0"},
      {tcp, "PortName=TCP/IP;Host=192.168.1.20;Port=6001;ConnectionTimeout=3000;Timeout=-1"},
      {hub, "PortName=OICCommHub;HubChannelID=7;HubChannelName=kasa;HubLinkName=lacze;Timeout=1500;"
            "ConnectToHubAsMaster=1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WritePortConfigString(c.Config), c.Text);
    // Reading the text and writing it again catches a field that the writer knows but the reader
    // drops.
    EXPECT_EQ(WritePortConfigString(ReadPortConfigString(c.Text)), c.Text);
  }
}

TEST(PortConfigString, NumbersAndDevices) {
  EXPECT_EQ(StrToIntEx("9600 bps", false), 9600);
  EXPECT_EQ(StrToIntEx("-5", true), -5);
  // The flag decides whether the minus counts: without it the same text gives 5.
  EXPECT_EQ(StrToIntEx("-5", false), 5);
  EXPECT_EQ(StrToIntEx("abc", true), 0);
  // A number too large for an int gives 0, not a cut-off value.
  EXPECT_EQ(StrToIntEx("99999999999", false), 0);
  EXPECT_EQ(SerialDevicePath("COM1"), "/dev/ttyS0");
  // COM ports count from 1 and the ttyS devices from 0, so com3 becomes ttyS2; a name without a
  // number passes through unchanged.
  EXPECT_EQ(SerialDevicePath("com3"), "/dev/ttyS2");
  EXPECT_EQ(SerialDevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDevicePath("COMX"), "COMX");
}

} // namespace
} // namespace tvx::fiscalprinter
