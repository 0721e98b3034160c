# Document renderer: layout and PDF output of a long invoice, against QTextDocument.
find_package(Qt6 REQUIRED COMPONENTS Gui PrintSupport)
tvx_bench(render render_bench.cpp invoice_markup.cpp DEPS tvx_ui_render Qt6::Gui Qt6::PrintSupport)
