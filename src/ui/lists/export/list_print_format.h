// The print format of every printed and PDF list (font and margins in mm): one for the whole
// program, loaded from the settings and saved with them by the program; and the page of the list
// PDF files, one for the whole run.
#pragma once

#include <cstdint>
#include <string>

struct TReportPrintFormat {
  std::string FontName;
  int32_t FontSize = 0; // points
  uint32_t MarginLeft = 0;
  uint32_t MarginTop = 0;
  uint32_t MarginRight = 0;
  uint32_t MarginBottom = 0;
  bool operator==(const TReportPrintFormat&) const = default;
};

// "Arial", 9 pt, 20 mm on every side; the format dialog's defaults.
TReportPrintFormat DefaultListPrintFormat();
// The format in force; it starts as the default.
TReportPrintFormat& ListPrintFormat();

inline std::string GetReportFontName() { return ListPrintFormat().FontName; }
inline void SetReportFontName(const std::string& name) { ListPrintFormat().FontName = name; }
inline int32_t GetReportFontSize() { return ListPrintFormat().FontSize; }
inline void SetReportFontSize(int32_t size) { ListPrintFormat().FontSize = size; }
inline uint32_t GetReportMarginLeft() { return ListPrintFormat().MarginLeft; }
inline void SetReportMarginLeft(uint32_t mm) { ListPrintFormat().MarginLeft = mm; }
inline uint32_t GetReportMarginTop() { return ListPrintFormat().MarginTop; }
inline void SetReportMarginTop(uint32_t mm) { ListPrintFormat().MarginTop = mm; }
inline uint32_t GetReportMarginRight() { return ListPrintFormat().MarginRight; }
inline void SetReportMarginRight(uint32_t mm) { ListPrintFormat().MarginRight = mm; }
inline uint32_t GetReportMarginBottom() { return ListPrintFormat().MarginBottom; }
inline void SetReportMarginBottom(uint32_t mm) { ListPrintFormat().MarginBottom = mm; }

inline std::string GetDefaultReportFontName() { return DefaultListPrintFormat().FontName; }
inline int32_t GetDefaultReportFontSize() { return DefaultListPrintFormat().FontSize; }
inline uint32_t GetDefaultReportMarginLeft() { return DefaultListPrintFormat().MarginLeft; }
inline uint32_t GetDefaultReportMarginTop() { return DefaultListPrintFormat().MarginTop; }
inline uint32_t GetDefaultReportMarginRight() { return DefaultListPrintFormat().MarginRight; }
inline uint32_t GetDefaultReportMarginBottom() { return DefaultListPrintFormat().MarginBottom; }

// The page of list PDF files: width and height of the portrait page; the orientation decides
// which of them is the page's width. Not saved: each run starts with portrait A4 at 600 dpi.
struct TListPdfPageSettings {
  uint8_t Orientation = 0;  // 0 portrait, 1 landscape
  uint32_t PageWidth = 210; // mm
  uint32_t PageHeight = 297;
  uint32_t Resolution = 600; // dots per inch
  bool operator==(const TListPdfPageSettings&) const = default;
};
TListPdfPageSettings& ListPdfPageSettings();

inline uint8_t GetPdfOrientation() { return ListPdfPageSettings().Orientation; }
inline void SetPdfOrientation(uint8_t orientation) { ListPdfPageSettings().Orientation = orientation; }
inline uint32_t GetPdfPageWidth() { return ListPdfPageSettings().PageWidth; }
inline void SetPdfPageWidth(uint32_t mm) { ListPdfPageSettings().PageWidth = mm; }
inline uint32_t GetPdfPageHeight() { return ListPdfPageSettings().PageHeight; }
inline void SetPdfPageHeight(uint32_t mm) { ListPdfPageSettings().PageHeight = mm; }
inline uint32_t GetPdfResolution() { return ListPdfPageSettings().Resolution; }
inline void SetPdfResolution(uint32_t dpi) { ListPdfPageSettings().Resolution = dpi; }
