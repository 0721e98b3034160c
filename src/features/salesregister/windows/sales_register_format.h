// The print format of the printed sales register (font and margins in mm), held while the program
// runs; the program loads it from the settings and saves it with them.
#pragma once

#include "ui/lists/base/list_print_format.h"

// It starts as the settings' defaults: "Arial", 8 pt, 10 mm on every side.
TReportPrintFormat& SalesRegisterPrintFormat();

inline std::string GetSalesReportFontName() { return SalesRegisterPrintFormat().FontName; }
inline void SetSalesReportFontName(const std::string& name) { SalesRegisterPrintFormat().FontName = name; }
inline int32_t GetSalesReportFontSize() { return SalesRegisterPrintFormat().FontSize; }
inline void SetSalesReportFontSize(int32_t size) { SalesRegisterPrintFormat().FontSize = size; }
inline uint32_t GetSalesReportMarginLeft() { return SalesRegisterPrintFormat().MarginLeft; }
inline void SetSalesReportMarginLeft(uint32_t mm) { SalesRegisterPrintFormat().MarginLeft = mm; }
inline uint32_t GetSalesReportMarginTop() { return SalesRegisterPrintFormat().MarginTop; }
inline void SetSalesReportMarginTop(uint32_t mm) { SalesRegisterPrintFormat().MarginTop = mm; }
inline uint32_t GetSalesReportMarginRight() { return SalesRegisterPrintFormat().MarginRight; }
inline void SetSalesReportMarginRight(uint32_t mm) { SalesRegisterPrintFormat().MarginRight = mm; }
inline uint32_t GetSalesReportMarginBottom() { return SalesRegisterPrintFormat().MarginBottom; }
inline void SetSalesReportMarginBottom(uint32_t mm) { SalesRegisterPrintFormat().MarginBottom = mm; }

// The defaults the register's format dialog restores; constants of the program.
inline constexpr const char* kDefaultSalesReportFontName = "Arial";
inline constexpr int32_t kDefaultSalesReportFontSize = 8;
inline constexpr uint32_t kDefaultSalesReportMargin = 10; // mm, every side

inline std::string GetDefaultSalesReportFontName() { return kDefaultSalesReportFontName; }
inline int32_t GetDefaultSalesReportFontSize() { return kDefaultSalesReportFontSize; }
inline uint32_t GetDefaultSalesReportMarginLeft() { return kDefaultSalesReportMargin; }
inline uint32_t GetDefaultSalesReportMarginTop() { return kDefaultSalesReportMargin; }
inline uint32_t GetDefaultSalesReportMarginRight() { return kDefaultSalesReportMargin; }
inline uint32_t GetDefaultSalesReportMarginBottom() { return kDefaultSalesReportMargin; }
