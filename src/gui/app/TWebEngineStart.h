#pragma once

// What the web engine needs to know before the application object exists.
namespace TWebEngineStart {
// Switches the sandbox off for root (the engine refuses to start otherwise, as in CI), shares
// the contexts the engine asks for, and draws web pages in software: the banner and the home
// page are small pages, and software drawing keeps the graphics driver and its compiler (some
// 45 MB in every process) out of the program. Each rendering setting is taken only when the
// user's environment does not set it already.
void PrepareBeforeApplication();
} // namespace TWebEngineStart
