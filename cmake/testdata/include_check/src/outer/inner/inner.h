// The library nested in outer/.
int Inner();
