// The dashboard's page: asks its server for the line every few seconds and shows it, without
// reloading. Every text of the records goes into the page as text (textContent), never as
// markup: a serial number, a station's or an operator's name can hold any character.
'use strict';

(function () {
  const kPollMs = 3000;
  const kAnswerMs = 10000;
  const kSilentMs = 10 * 60 * 1000;
  const kAliveMs = 30 * 1000;

  const state = {
    day: null, // a chosen day, YYYY-MM-DD; null: the current shift or day
    line: null, // the last answer
    received: 0, // when it came, on the browser's clock
    offsetMs: 0, // the server's clock minus the browser's
    failingSince: null, // the server does not answer since then (browser's clock)
    timer: null,
    asking: null,
    rendered: 0,
  };

  const $ = (id) => document.getElementById(id);

  // Elements of the page, built from data.
  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined && text !== null) made.textContent = String(text);
    return made;
  }

  function svg(tag, attributes) {
    const made = document.createElementNS('http://www.w3.org/2000/svg', tag);
    for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
    return made;
  }

  function two(n) {
    return String(n).padStart(2, '0');
  }

  // A time of the records (UTC) as the browser's local clock time.
  function clock(iso) {
    const t = new Date(iso);
    return `${two(t.getHours())}:${two(t.getMinutes())}:${two(t.getSeconds())}`;
  }

  function dateAndClock(iso) {
    const t = new Date(iso);
    return `${t.getFullYear()}-${two(t.getMonth() + 1)}-${two(t.getDate())} ${clock(iso)}`;
  }

  function localDay(date) {
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
  }

  // Now on the server's clock, which the records' ages are measured against.
  function serverNow() {
    return Date.now() + state.offsetMs;
  }

  function age(ms) {
    const s = Math.max(0, Math.round(ms / 1000));
    if (s < 60) return `${s} s ago`;
    const m = Math.floor(s / 60);
    if (m < 60) return `${m} min ago`;
    return `${Math.floor(m / 60)} h ${m % 60} min ago`;
  }

  function number(value, digits) {
    return value === null || value === undefined ? '\u2013' : value.toFixed(digits || 0);
  }

  const failureResults = new Set([
    'write-fail', 'verify-fail', 'single-channel-refused', 'no-programmer', 'version-read-fail',
    'header-read-fail', 'serial-read-fail', 'serial-checksum-error',
  ]);

  // The banner above the page: why what it shows may be old.
  function showBanner(text, severe) {
    const banner = $('banner');
    banner.textContent = text;
    banner.classList.toggle('severe', Boolean(severe));
    banner.hidden = false;
    $('main').classList.add('stale');
  }

  function hideBanner() {
    $('banner').hidden = true;
    $('main').classList.remove('stale');
  }

  // The station tiles, each kept from one answer to the next and filled anew.
  const tiles = new Map();

  function tileFor(station) {
    let tile = tiles.get(station);
    if (tile) return tile;
    tile = {
      root: element('article', 'tile'),
      name: element('h3', 'station', station),
      outcome: element('p', 'outcome'),
      result: document.createTextNode(''),
      age: element('span', 'age'),
      serial: element('p', 'serial'),
      reason: element('p', 'reason'),
      flag: element('p', 'flag'),
      passed: element('dd'),
      failed: element('dd'),
      rate: element('dd'),
    };
    tile.root.dataset.station = station;
    tile.name.title = station;
    tile.outcome.append(tile.result, tile.age);
    const counts = element('dl');
    for (const [label, value] of [['Programmed', tile.passed], ['Failed', tile.failed],
      ['Per hour', tile.rate]]) {
      const pair = element('div');
      pair.append(element('dt', null, label), value);
      counts.append(pair);
    }
    tile.root.append(tile.name, tile.outcome, tile.serial, tile.reason, tile.flag, counts);
    tiles.set(station, tile);
    return tile;
  }

  function fillTile(tile, station) {
    const last = station.lastResult;
    const passed = last && last.result === 'success';
    const failed = last && failureResults.has(last.result);
    tile.result.textContent = !last ? 'No result yet' : passed ? 'PASS' : failed ? 'FAIL' : last.result;
    tile.serial.textContent = last && last.serial ? last.serial : '';
    tile.reason.textContent = last && !passed ? (last.reason || last.result) : '';
    tile.passed.textContent = station.passed;
    tile.failed.textContent = station.failed;
    tile.rate.textContent = number(station.unitsPerHour);
    updateTileAge(tile, station);
  }

  // What changes with time alone: the age of the last result, programming and silence.
  function updateTileAge(tile, station) {
    const now = serverNow();
    const last = station.lastResult;
    tile.age.textContent = last ? age(now - Date.parse(last.time)) : '';
    const quietMs = now - Date.parse(station.lastActivity);
    const silent = quietMs > kSilentMs;
    const programming = station.programming > 0 && quietMs < kAliveMs;
    const passed = last && last.result === 'success';
    const failed = last && failureResults.has(last.result);
    tile.root.className = 'tile' + (silent ? ' silent' : passed ? ' pass' : failed ? ' fail' : '');
    tile.root.classList.toggle('is-silent', silent);
    if (silent) {
      tile.flag.textContent = `Silent for ${age(quietMs).replace(' ago', '')}`;
      tile.flag.className = 'flag';
    } else if (programming) {
      tile.flag.textContent = station.programming === 1 ? 'Programming'
        : `Programming ${station.programming}`;
      tile.flag.className = 'flag busy';
    } else {
      tile.flag.textContent = '';
      tile.flag.className = 'flag';
    }
    tile.flag.hidden = !tile.flag.textContent;
  }

  function renderTiles(stations) {
    const container = $('tiles');
    const seen = new Set();
    for (const station of stations) {
      const tile = tileFor(station.station);
      fillTile(tile, station);
      seen.add(station.station);
      container.append(tile.root); // in the answer's order
    }
    for (const [name, tile] of tiles) {
      if (!seen.has(name)) {
        tile.root.remove();
        tiles.delete(name);
      }
    }
    $('no-stations').hidden = stations.length > 0;
  }

  // The top of the chart's scale: four whole steps of 1, 2 or 5 times a power of ten.
  function niceCeiling(units) {
    for (let power = 1; ; power *= 10) {
      for (const step of [1, 2, 5]) {
        if (4 * step * power >= units) return 4 * step * power;
      }
    }
  }

  // The bars of the period's hours: programmed pagers in green, failed ones on top in red.
  function renderChart(hours) {
    const chart = $('chart');
    const width = Math.max(200, chart.clientWidth || 600);
    const height = Math.max(120, chart.clientHeight || 180);
    chart.setAttribute('viewBox', `0 0 ${width} ${height}`);
    chart.replaceChildren();
    const left = 34;
    const bottom = 18;
    const top = 6;
    const plotHeight = height - bottom - top;
    const most = niceCeiling(Math.max(1, ...hours.map((h) => h.passed + h.failed)));
    const scale = plotHeight / most;
    const step = (width - left) / Math.max(1, hours.length);
    const bar = Math.max(2, step * 0.7);
    const now = serverNow();
    for (let units = 0; units <= most; units += most / 4) {
      const y = top + plotHeight - units * scale;
      chart.append(svg('line', { x1: left, x2: width, y1: y, y2: y }));
      const label = svg('text', { x: left - 4, y: y + 4, 'text-anchor': 'end' });
      label.textContent = String(units);
      chart.append(label);
    }
    const labelEvery = Math.ceil(hours.length / Math.max(1, Math.floor((width - left) / 42)));
    hours.forEach((hour, i) => {
      const x = left + i * step + (step - bar) / 2;
      const start = Date.parse(hour.start);
      if (start <= now && now < start + 3600 * 1000) {
        chart.append(svg('rect', { class: 'now', x: left + i * step, y: top, width: step,
          height: plotHeight }));
      }
      const passedHeight = hour.passed * scale;
      const failedHeight = hour.failed * scale;
      const group = svg('g');
      const title = svg('title');
      title.textContent = `${hour.clock}: ${hour.passed} programmed, ${hour.failed} failed`;
      group.append(title);
      group.append(svg('rect', { class: 'passed', x, width: bar, y: top + plotHeight - passedHeight,
        height: passedHeight }));
      group.append(svg('rect', { class: 'failed', x, width: bar,
        y: top + plotHeight - passedHeight - failedHeight, height: failedHeight }));
      chart.append(group);
      if (i % labelEvery === 0) {
        const label = svg('text', { x: left + i * step + step / 2, y: height - 4,
          'text-anchor': 'middle' });
        label.textContent = hour.clock;
        chart.append(label);
      }
    });
  }

  function renderReasons(reasons) {
    const body = $('reasons').tBodies[0];
    body.replaceChildren();
    const most = Math.max(1, ...reasons.map((r) => r.failed));
    for (const reason of reasons) {
      const row = element('tr');
      const text = element('td', null, reason.reason);
      const bar = element('span', 'bar');
      bar.style.width = `${(100 * reason.failed) / most}%`;
      text.append(bar);
      row.append(text, element('td', 'number', reason.failed));
      body.append(row);
    }
    $('reasons').hidden = reasons.length === 0;
    $('no-failures').hidden = reasons.length > 0;
  }

  function renderPeriod(period, current) {
    $('period-label').textContent = current ? `Now: ${period.label}` : period.label;
    $('passed').textContent = period.passed;
    $('failed').textContent = period.failed;
    $('yield').textContent = period.yield === null ? '\u2013'
      : `${(100 * period.yield).toFixed(1)} %`;
    $('rate').textContent = number(period.unitsPerHour);
    renderChart(period.hours);
    renderReasons(period.reasons);
  }

  function render(line) {
    $('records').textContent = line.records;
    $('records').title = line.records;
    $('tiles-period').textContent = `\u00b7 counts of ${line.tilesPeriod}`;
    renderTiles(line.stations);
    renderPeriod(line.period, line.current);
    $('updated').textContent = `Updated ${clock(line.now)}`;
    state.rendered += 1;
    document.body.dataset.updated = line.now;
    document.body.dataset.renders = String(state.rendered);
    if (state.rendered === 1) performance.mark('kz904-complete');
  }

  // Once a second: the ages and marks that change with time alone.
  function tick() {
    if (!state.line) return;
    for (const station of state.line.stations) {
      const tile = tiles.get(station.station);
      if (tile) updateTileAge(tile, station);
    }
  }

  async function askLine() {
    const asked = state.day;
    const controller = new AbortController();
    const timeout = setTimeout(() => controller.abort(), kAnswerMs);
    try {
      const response = await fetch(`/api/line${asked ? `?day=${encodeURIComponent(asked)}` : ''}`,
        { cache: 'no-store', signal: controller.signal });
      const answer = await response.json();
      if (asked !== state.day) return; // another day was chosen meanwhile
      state.failingSince = null;
      if (response.ok) {
        state.offsetMs = Date.parse(answer.now) - Date.now();
        state.line = answer;
        render(answer);
        hideBanner();
      } else if (response.status === 503) {
        showBanner(`The production records cannot be read since ${dateAndClock(answer.unreachableSince)}: ${answer.error}. The page shows what they held before.`, true);
        $('updated').textContent = 'Records unreachable';
      } else {
        showBanner(answer.error || `The server answered ${response.status}.`, true);
      }
    } catch (error) {
      if (state.failingSince === null) state.failingSince = new Date();
      showBanner(`The dashboard's server does not answer since ${dateAndClock(state.failingSince.toISOString())}. The page shows what the records held before.`, true);
      $('updated').textContent = 'No answer';
    } finally {
      clearTimeout(timeout);
    }
  }

  function poll() {
    clearTimeout(state.timer);
    state.asking = askLine().finally(() => {
      state.timer = setTimeout(poll, kPollMs);
    });
  }

  function chooseDay(day) {
    state.day = day;
    $('day').value = day || '';
    $('current-period').disabled = !day;
    poll();
  }

  function resultClass(result) {
    if (result === 'success') return 'result-success';
    return failureResults.has(result) ? 'result-failed' : '';
  }

  async function findUnit(serial) {
    const message = $('unit-message');
    const table = $('unit-history');
    const body = table.tBodies[0];
    message.textContent = `Looking for ${serial}\u2026`;
    try {
      const response = await fetch(`/api/unit?serial=${encodeURIComponent(serial)}`,
        { cache: 'no-store' });
      const answer = await response.json();
      if (!response.ok) {
        message.textContent = answer.error;
        table.hidden = true;
        return;
      }
      body.replaceChildren();
      for (const a of answer.attempts) {
        const row = element('tr');
        row.append(
          element('td', null, dateAndClock(a.time)),
          element('td', null, a.station),
          element('td', null, a.port),
          element('td', null, a.operator),
          element('td', resultClass(a.result), a.result),
          element('td', 'reason', a.reason),
          element('td', null, a.firmware),
          element('td', null, a.configuration_sha256 ? a.configuration_sha256.slice(0, 12) : ''),
          element('td', null, a.rework ? `yes${a.replaces ? `, replaces #${a.replaces}` : ''}` : ''),
        );
        row.cells[7].title = a.configuration_sha256;
        body.append(row);
      }
      const count = answer.attempts.length;
      message.textContent = count === 0 ? `No attempt of ${answer.serial} is recorded.`
        : `${answer.serial}: ${count} attempt${count === 1 ? '' : 's'}, oldest first.`;
      table.hidden = count === 0;
    } catch (error) {
      message.textContent = 'The dashboard\'s server does not answer.';
    }
  }

  function start() {
    const today = localDay(new Date());
    $('from').value = today;
    $('until').value = today;
    $('current-period').addEventListener('click', () => chooseDay(null));
    $('day').addEventListener('change', () => {
      if ($('day').value) chooseDay($('day').value);
    });
    $('period-choice').addEventListener('submit', (event) => event.preventDefault());
    $('search').addEventListener('submit', (event) => {
      event.preventDefault();
      const serial = $('serial').value.trim();
      if (serial) findUnit(serial);
    });
    const checkRange = () => {
      $('until').setCustomValidity($('until').value && $('from').value > $('until').value
        ? 'The last day comes before the first.' : '');
    };
    $('from').addEventListener('input', checkRange);
    $('until').addEventListener('input', checkRange);
    chooseDay(null);
    setInterval(tick, 1000);
    window.addEventListener('resize', () => {
      if (state.line) renderChart(state.line.period.hours);
    });
  }

  start();
}());
