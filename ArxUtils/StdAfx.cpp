// Empty until the helpers land.
