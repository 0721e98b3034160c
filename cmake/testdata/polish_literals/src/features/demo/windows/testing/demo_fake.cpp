// Test fakes too.
const char* kName = "Kraków";
