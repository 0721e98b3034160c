# Print preview: turning a page of a long invoice against painting that page onto an image.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
tvx_bench(print_preview print_preview_bench.cpp invoice_markup.cpp DEPS tvx_ui_print_windows Qt6::Widgets)
