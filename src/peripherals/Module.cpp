// The peripherals library. Its sources are the .cpp files of this folder.
