// The daily report (document kind 10): the day's sales with their VAT, without a purchaser or
// payment terms; its data part, lines and list.
#pragma once

#include "core/data/basic_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TDailyReport;

// DAILYREPORTDATA_REPORT_TYPE values: the detailed list of the lines, or the totals only.
enum TDailyReportType : uint32_t {
  drtDetailed = 1,
  drtSummary = 2,
};

// A full invoice line computed by the report's calculation mode.
class TDailyRecord : public TRegInvoiceRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TDailyRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TDailyRecord() override;

  // By the report's discount type; type 1 (the purchaser's discount) gives 0, as a report has no
  // purchaser. No discount outside a report.
  double DiscountRate() const override;
  // The report's calculation mode; mixed outside a report.
  TCalcMode CalcMode() const override;
  // The report whose list holds the line, or null.
  virtual TDailyReport* Report() const;

  TUnsignedIntegerProperty ReportData{this, 0, DAILYRECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, DAILYRECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, DAILYRECORD_QUANTITY};
};

// The lines of one report, filled by select 42.
class TDailyRecordsList : public TRegularInvoiceRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siDailyReportLines);

  TDailyRecordsList(TBasicDataObject* owner, uint16_t linkId = DAILYRECORD_DATA);
  ~TDailyRecordsList() override;

  // The report's calculation mode; mixed outside a report.
  TCalcMode CalcMode() const override;
  // The list's parent's parent when it is a report, else null.
  virtual TDailyReport* Report() const;
};

class TDailyReportData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TDailyReportData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TDailyReportData() override;

  // Null for a shell part.
  TDailyRecordsList* Records() const { return FRecords; }

  TDateProperty DateOfSale{this, Today(), DAILYREPORTDATA_DATE_OF_SALE};
  TUnsignedIntegerProperty ReportType{this, drtDetailed, DAILYREPORTDATA_REPORT_TYPE};

private:
  TDailyRecordsList* FRecords = nullptr;
};

// Document kind 10 only: any other kind set in its header leaves 10. Every total is its lines
// list's.
class TDailyReport : public TBasicInvoice {
public:
  // Without `shell` the report owns its data part with the lines list.
  explicit TDailyReport(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TDailyReport() override;

  // A report has no purchaser: always null.
  TCustomer* Purchaser() const override;
  // The serial number (0x1), the lines (0x80) and the seller's name and address (0x2); the
  // seller's tax id is not asked.
  uint32_t MissingParts() const override;
  // Every party copy is the report's own.
  int PartyRoleOf(const TCustomer& party) const override;
  Currency NetValue() const override;
  Currency TaxAmount() const override;
  Currency GrossValue() const override;
  Currency NetValue2() const override;
  Currency TaxAmount2() const override;
  Currency GrossValue2() const override;
  int TaxRateCount() const override;
  double TaxRateAt(int index) const override;
  // Always the empty date.
  TDateTime DueDate() const override;
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const override;
  Currency NetValueForRate(double rate) const override;
  Currency TaxAmountForRate(double rate) const override;
  Currency GrossValueForRate(double rate) const override;
  Currency NetValue2ForRate(double rate) const override;
  Currency TaxAmount2ForRate(double rate) const override;
  Currency GrossValue2ForRate(double rate) const override;

  // The data part's properties; null without the part.
  TDateProperty* DateOfSale() const;
  TUnsignedIntegerProperty* ReportType() const;
  // Null without a data part.
  TDailyRecordsList* RecordsList() const;
  // The seller.
  TCustomer* Issuer() const { return Seller(); }
  TDailyReportData* ReportData() const { return FReportData; }

  TUnsignedIntegerProperty ReportDataLink{this, 0, DAILYREPORT_DATA};

private:
  TDailyReportData* FReportData = nullptr;
};

} // namespace Qmdataspace
