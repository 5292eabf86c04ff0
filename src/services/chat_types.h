#pragma once
// Declares the chat text services and the word filter for the scripts.

namespace mavo {

class Types;
void RegisterChatTypes(Types& types);

}  // namespace mavo
