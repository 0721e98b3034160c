// The printout of an interest note (kind 16): the heading with the number, the date and place
// lines, the late payments with their delays and interest, the total interest and how and by when
// the note is to be settled.
#pragma once

#include "core/notemarkup/vindication_script.h"

#include <string>

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

class TInterestNoteScript : public TVindicationScript {
public:
  // The heading always carries the number.
  std::string MakeDocHeaderBlock() override;
  // The issue date and, for a place that is not blank, the place of issue on a line of its own.
  std::string MakeDateLocationBlock() override;

  const Qmdataspace::TInterestNote* Document = nullptr; // not owned

protected:
  const Qmdataspace::TVindicationDocument* Vindication() const override;
  void GenerateRecordsTable() override;
  std::string IssuerHeading() const override { return Text("InterestNoteDrawer"); }
  std::string RecipientHeading() const override { return Text("InterestNoteRecipient"); }

  // The paragraph of the payment mode (with the term for cash and transfer); none for "skip".
  void GenerateSettlement();
};
