// Empty until the application object lands.
