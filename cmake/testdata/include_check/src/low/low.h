// The lowest library.
int Low();
