# Libraries of the game layer (velmora_game) beyond those it gets from the layers below.
