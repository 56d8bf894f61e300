#pragma once

// The system this build runs on, as the About box's build line names it
// ("Linux", "Windows").
namespace SystemName
{
const char* Word();
}
