// Starts and exits at once. Linked with every library the application links, it is the floor
// of the application's start-up: loading and relocating those libraries before `main`.
int main() { return 0; }
