// An excepted file: the case table's letters.
const char* kPairs[][2] = {{"Ą", "ą"}};
