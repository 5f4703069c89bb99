// The desktop launcher: parses the command line and hands over to the game.
int main(int argc, char** argv)
{
    return 0;
}
