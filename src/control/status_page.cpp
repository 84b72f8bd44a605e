/*
 * Serves one HTML page whose script fetches /status every 5 seconds with caching off, writes each
 * figure into its span by id through textContent, and redraws three SVG charts from the history
 * plus a point for now. The users chart always gets the current count as that point. The lines and
 * commands charts get one only from the second fetch on: the growth since the previous fetch over
 * at least one second. drawChart maps minutes ago to x, with 60 minutes at 0 and now at 300, and
 * maps values to y under a top of 1.15 times the highest; a highest of 20 puts 20 at about y 22.3.
 */
#include "control/status_page.h"

namespace kestrune {

namespace {

// Everything the page shows comes from /status, which holds no password,
// e-mail address or memo. Texts are put in with textContent, never as markup.
constexpr std::string_view kPage = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Kestrune status</title>
<style>
  :root { --fg: #1d2430; --muted: #5b6678; --card: #ffffff; --bg: #eef1f5; --line: #2f6fdb; --fill: rgba(47,111,219,0.14); }
  * { box-sizing: border-box; }
  body { margin: 0; font: 14px/1.4 system-ui, "DejaVu Sans", sans-serif; color: var(--fg); background: var(--bg); }
  header { display: flex; align-items: baseline; gap: 16px; padding: 14px 22px; background: #1d2430; color: #fff; }
  header h1 { margin: 0; font-size: 20px; font-weight: 600; }
  header .muted { color: #b8c2d3; }
  main { padding: 16px 22px; display: grid; gap: 14px; }
  .cards { display: grid; grid-template-columns: repeat(auto-fill, minmax(190px, 1fr)); gap: 12px; }
  .card, .chart { background: var(--card); border-radius: 8px; padding: 12px 14px; box-shadow: 0 1px 2px rgba(0,0,0,0.08); }
  .card h2, .chart h2 { margin: 0 0 4px; font-size: 12px; font-weight: 600; text-transform: uppercase; letter-spacing: 0.04em; color: var(--muted); }
  .big { font-size: 26px; font-weight: 600; }
  .small { color: var(--muted); font-size: 12px; }
  .charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(300px, 1fr)); gap: 12px; }
  svg { width: 100%; height: 120px; display: block; }
  .state { display: inline-block; padding: 2px 10px; border-radius: 12px; font-weight: 600; background: #8a94a6; color: #fff; }
  .state.linked { background: #1f9d55; }
  .state.linking, .state.connecting { background: #d08a00; }
  .state.down { background: #c0392b; }
  .error { color: #c0392b; }
</style>
</head>
<body>
<header>
  <h1>Kestrune status</h1>
  <span id="version" class="muted"></span>
  <span class="muted">updated <span id="updated">never</span></span>
</header>
<main>
  <noscript>This page needs JavaScript; the same figures are at <a href="/status">/status</a>.</noscript>
  <div id="problem" class="error"></div>
  <section class="cards">
    <div class="card"><h2>Link</h2><div><span id="link-state" class="state">unknown</span></div>
      <div class="small">to <span id="uplink">-</span> (<span id="server">-</span>)</div>
      <div class="small">since <span id="link-since">-</span></div></div>
    <div class="card"><h2>Users online</h2><div class="big" id="users-online">-</div>
      <div class="small">peak <span id="users-peak">-</span>, staff <span id="staff-online">-</span></div></div>
    <div class="card"><h2>Registered nicks</h2><div class="big" id="nicks">-</div>
      <div class="small"><span id="channels">-</span> channels, <span id="memos">-</span> memos</div></div>
    <div class="card"><h2>Lists</h2><div class="small"><span id="autokills">-</span> AutoKills, <span id="ignores">-</span> ignores</div>
      <div class="small"><span id="jupes">-</span> jupes, <span id="clone-limits">-</span> clone limits</div></div>
    <div class="card"><h2>Traffic</h2><div class="small"><span id="lines-received">-</span> lines in, <span id="lines-sent">-</span> out</div>
      <div class="small"><span id="send-queue">-</span> bytes queued, <span id="lines-dropped">-</span> dropped</div></div>
    <div class="card"><h2>Commands</h2><div class="big" id="commands-total">-</div>
      <div class="small" id="commands-by-service">-</div></div>
    <div class="card"><h2>Refused</h2><div class="small"><span id="refused-flood">-</span> flood, <span id="refused-ignored">-</span> ignored, <span id="refused-nonoper">-</span> non-operators</div>
      <div class="small"><span id="enforcement-kills">-</span> enforcement kills, <span id="autokill-hits">-</span> AutoKill hits</div></div>
    <div class="card"><h2>Saves</h2><div class="small"><span id="saves-done">-</span> done, last <span id="last-save">-</span></div>
      <div class="small"><span id="saves-failed">-</span> failed <span id="save-failure"></span></div></div>
    <div class="card"><h2>Process</h2><div class="small">up <span id="process-uptime">-</span></div>
      <div class="small"><span id="resident">-</span> resident, <span id="reconnects">-</span> reconnects</div></div>
  </section>
  <section class="charts">
    <div class="chart"><h2>Users online, last hour</h2><svg id="chart-users" viewBox="0 0 300 120" preserveAspectRatio="none"></svg>
      <div class="small">now <span id="chart-users-latest">-</span>, highest <span id="chart-users-max">-</span></div></div>
    <div class="chart"><h2>Lines per second, last hour</h2><svg id="chart-lines" viewBox="0 0 300 120" preserveAspectRatio="none"></svg>
      <div class="small">now <span id="chart-lines-latest">-</span>, highest <span id="chart-lines-max">-</span></div></div>
    <div class="chart"><h2>Commands per second, last hour</h2><svg id="chart-commands" viewBox="0 0 300 120" preserveAspectRatio="none"></svg>
      <div class="small">now <span id="chart-commands-latest">-</span>, highest <span id="chart-commands-max">-</span></div></div>
  </section>
</main>
<script>
"use strict";
const refreshMs = 5000;
const svgNs = "http://www.w3.org/2000/svg";
let previous = null;

function set(id, value) { document.getElementById(id).textContent = String(value); }

function duration(seconds) {
  const m = Math.floor(seconds / 60);
  const d = Math.floor(m / 1440), h = Math.floor(m / 60) % 24;
  return (d ? d + " d " : "") + (m >= 60 ? h + " h " : "") + (m % 60) + " min";
}

function round(value) { return value >= 10 ? value.toFixed(0) : value.toFixed(2).replace(/\.?0+$/, ""); }

// points: [[minutes ago, value], ...] over the last hour, oldest first.
function drawChart(id, points) {
  const svg = document.getElementById(id);
  while (svg.firstChild) svg.removeChild(svg.firstChild);
  let max = 0;
  for (const p of points) max = Math.max(max, p[1]);
  const top = max > 0 ? max * 1.15 : 1;
  const xy = points.map(p => [Math.max(0, 300 - p[0] / 60 * 300), 118 - p[1] / top * 110]);
  const text = xy.map(p => p[0].toFixed(1) + "," + p[1].toFixed(1)).join(" ");
  const grid = document.createElementNS(svgNs, "line");
  grid.setAttribute("x1", "0"); grid.setAttribute("x2", "300");
  grid.setAttribute("y1", "118"); grid.setAttribute("y2", "118");
  grid.setAttribute("stroke", "#c9d0db");
  svg.appendChild(grid);
  if (xy.length > 0) {
    const area = document.createElementNS(svgNs, "polygon");
    area.setAttribute("points", xy[0][0].toFixed(1) + ",118 " + text + " " + xy[xy.length - 1][0].toFixed(1) + ",118");
    area.setAttribute("fill", "var(--fill)");
    svg.appendChild(area);
    const line = document.createElementNS(svgNs, "polyline");
    line.setAttribute("points", text);
    line.setAttribute("fill", "none");
    line.setAttribute("stroke", "var(--line)");
    line.setAttribute("stroke-width", "2");
    line.setAttribute("vector-effect", "non-scaling-stroke");
    svg.appendChild(line);
  }
  svg.setAttribute("data-points", String(points.length));
  set(id + "-latest", points.length ? round(points[points.length - 1][1]) : "-");
  set(id + "-max", round(max));
}

function show(s) {
  set("version", s.version);
  const state = document.getElementById("link-state");
  state.textContent = s.link.state;
  state.className = "state " + s.link.state;
  set("uplink", s.link.uplink === null ? "-" : s.link.uplink);
  set("server", s.link.server + ", " + s.link.dialect);
  set("link-since", s.link.since === null ? "-" : s.link.since.replace("T", " "));
  set("users-online", s.users.online);
  set("users-peak", s.users.peak);
  set("staff-online", s.users.staffOnline);
  set("nicks", s.registered.nicks);
  set("channels", s.registered.channels);
  set("memos", s.registered.memos);
  set("autokills", s.lists.autoKills);
  set("ignores", s.lists.ignores);
  set("jupes", s.lists.jupes);
  set("clone-limits", s.lists.cloneLimits);
  set("lines-received", s.traffic.linesReceived);
  set("lines-sent", s.traffic.linesSent);
  set("send-queue", s.traffic.sendQueueBytes);
  set("lines-dropped", s.traffic.linesDropped);
  let total = 0;
  const parts = [];
  for (const name of Object.keys(s.commands)) {
    total += s.commands[name].total;
    parts.push(name + " " + s.commands[name].total);
  }
  set("commands-total", total);
  set("commands-by-service", parts.join(", "));
  set("refused-flood", s.refusals.flood);
  set("refused-ignored", s.refusals.ignored);
  set("refused-nonoper", s.refusals.nonOperator);
  set("enforcement-kills", s.enforcementKills);
  set("autokill-hits", s.autoKillHits);
  set("saves-done", s.saves.done);
  set("last-save", s.saves.last === null ? "never" : s.saves.last.replace("T", " "));
  set("saves-failed", s.saves.failed);
  set("save-failure", s.saves.failed ? "(last: " + s.saves.lastFailureReason + ")" : "");
  set("process-uptime", duration(s.process.uptimeSeconds));
  set("resident", (s.process.residentBytes / 1048576).toFixed(1) + " MB");
  set("reconnects", s.link.reconnects);

  // The minute samples, one a minute, then what is true now as the last point.
  const history = s.history || [];
  const ago = i => history.length - i;
  const users = history.map((h, i) => [ago(i), h.usersOnline]);
  users.push([0, s.users.online]);
  const lines = history.map((h, i) => [ago(i), h.linesPerSecond]);
  const commands = history.map((h, i) => [ago(i), h.commandsPerSecond]);
  if (previous) {
    const seconds = Math.max(1, (Date.now() - previous.at) / 1000);
    lines.push([0, (s.traffic.linesReceived - previous.lines) / seconds]);
    commands.push([0, (total - previous.commands) / seconds]);
  }
  previous = { at: Date.now(), lines: s.traffic.linesReceived, commands: total };
  drawChart("chart-users", users);
  drawChart("chart-lines", lines);
  drawChart("chart-commands", commands);
  set("updated", new Date().toLocaleTimeString());
}

async function refresh() {
  try {
    const response = await fetch("/status", { cache: "no-store" });
    if (!response.ok) throw new Error("HTTP " + response.status);
    show(await response.json());
    set("problem", "");
  } catch (error) {
    set("problem", "Cannot read /status: " + error.message);
  }
}

refresh();
setInterval(refresh, refreshMs);
</script>
</body>
</html>
)HTML";

}  // namespace

// The page is one constant string with static storage, so the returned view stays valid for the
// whole run. Its script reads the field names that StatusJson writes, such as link.since,
// saves.lastFailureReason and history, so a renamed JSON field or span id must be matched in the
// page. A missing id makes set throw, and refresh then shows the error in the problem line instead
// of updating the figures. Chart values of 10 or more show as integers; smaller ones show with up
// to two decimals and trailing zeros cut, so 2.50 shows as 2.5.
std::string_view StatusPageHtml() { return kPage; }

}  // namespace kestrune
