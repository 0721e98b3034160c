// The printout of a payment reminder (kind 14) and of a demand for payment (kind 15): the
// heading, the overdue documents with their amounts, due dates and delays (a demand with its
// interest columns), the sums and a demand's final deadline.
#pragma once

#include "core/notemarkup/vindication_script.h"

#include <string>

namespace Qmdataspace {
class TReminder;
} // namespace Qmdataspace

class TReminderScript : public TVindicationScript {
public:
  std::string MakeDocHeaderBlock() override;
  std::string MakeDateLocationBlock() override;
  // The stamp prints only when its item does.
  bool IsItemPrintable(TDocItemType type) const override;

  const Qmdataspace::TReminder* Document = nullptr; // not owned

protected:
  const Qmdataspace::TVindicationDocument* Vindication() const override;
  void GenerateRecordsTable() override;
  std::string IssuerHeading() const override;
  std::string RecipientHeading() const override;

  bool IsDemand() const;
  void GenerateSummary();
  void GenerateDeadline();
};
