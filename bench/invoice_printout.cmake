# The invoice printout of a 2 000-line invoice: the generator's markup, its layout and its PDF.
find_package(Qt6 REQUIRED COMPONENTS Gui PrintSupport)
tvx_bench(invoice_printout invoice_printout_bench.cpp ${PROJECT_SOURCE_DIR}/src/core/data/testing/data_test_services.cpp
  DEPS tvx_core_markup tvx_ui_render Qt6::Gui Qt6::PrintSupport)
