#!/usr/bin/env python3
"""The dashboard in a real browser: Debian's Chromium, headless, driven by chromedriver through
Selenium. Records written by real `kz904-cli program` runs against tq615-sim; `kz904-cli serve`
on a free port of this computer; the page loads and shows the stations of the records, updates a
tile once a new attempt is recorded, finds a unit, downloads the CSV, and the browser's console
shows no error. Screenshots of the page at 1280x800 and 1920x1080 are left in the folder given.

    dashboard_browser_test.py KZ904_CLI TQ615_SIM SCREENSHOT_DIR
"""
import datetime
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CLI, SIM, SCREENSHOTS = (os.path.abspath(path) for path in sys.argv[1:4])
# A name a page must show as text: as markup it would be an image whose error runs a script.
HOSTILE = '<img src=x onerror="document.title=\'ran\'">'


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f'not within {seconds} s: {what}')


class Dashboard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Each thing made is taken down again by a cleanup of its own, also when a later step of
        # the set-up fails.
        cls.dir = tempfile.mkdtemp(prefix='kz904-dashboard-')
        cls.addClassCleanup(shutil.rmtree, cls.dir, ignore_errors=True)
        cls.downloads = os.path.join(cls.dir, 'downloads')
        os.mkdir(cls.downloads)
        cls.database = os.path.join(cls.dir, 'production.sqlite')
        good = cls.cradle([])
        refusing = cls.cradle(['--refuse-write-at', '128'])
        cls.cradles = (good, refusing)
        cls.cli('read', '-q', '-p', good, '-o', 'fleet.tbl')
        cls.program('line-1', good, '948GH3d%07d:12001', 3)
        cls.program(HOSTILE, refusing, '948GH3e%07d:12001', 1, status=1)
        cls.serve = subprocess.Popen(
            [CLI, 'serve', '--listen', '127.0.0.1:0', '--database', cls.database],
            cwd=cls.dir, stdout=subprocess.PIPE, text=True)
        cls.addClassCleanup(cls.stop_serving)
        line = cls.serve.stdout.readline()
        match = re.match(r'^Dashboard of .*: (http://127\.0\.0\.1:\d+/)$', line.strip())
        assert match, f'serve printed {line!r}'
        cls.url = match.group(1)
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu',
                         '--disable-dev-shm-usage', '--window-size=1280,800',
                         '--no-first-run', '--disable-extensions'):
            options.add_argument(argument)
        options.add_experimental_option('prefs', {
            'download.default_directory': cls.downloads,
            'download.prompt_for_download': False,
        })
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        driver = shutil.which('chromedriver') or '/usr/bin/chromedriver'
        cls.browser = webdriver.Chrome(service=Service(driver), options=options)
        cls.addClassCleanup(cls.browser.quit)
        cls.browser.execute_cdp_cmd('Page.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': cls.downloads})
        cls.browser.get(cls.url)
        WebDriverWait(cls.browser, 10).until(
            lambda b: b.execute_script('return document.body.dataset.renders'))

    @classmethod
    def stop_serving(cls):
        """Ends serve as a service manager does; it ends at once, with status 0."""
        cls.serve.send_signal(signal.SIGTERM)
        try:
            status = cls.serve.wait(10)
        finally:
            cls.serve.kill()
            cls.serve.stdout.close()
        assert status == 0, f'serve ended with {status}'

    @classmethod
    def cradle(cls, faults):
        """A simulated cradle whose operator puts a new pager in after each; its port."""
        process = subprocess.Popen([SIM, '--next-pager'] + faults, stdout=subprocess.PIPE,
                                   text=True)
        cls.addClassCleanup(cls.end, process)
        return process.stdout.readline().strip()

    @staticmethod
    def end(process):
        process.kill()
        process.wait()
        process.stdout.close()

    @classmethod
    def cli(cls, *arguments, status=0):
        """What kz904-cli printed, as bytes: a CSV's line ends are its own."""
        run = subprocess.run([CLI, *arguments], cwd=cls.dir, capture_output=True, timeout=60)
        assert run.returncode == status, f'{arguments}: {run.returncode}: {run.stderr}'
        return run.stdout

    @classmethod
    def program(cls, station, port, sequence, units, status=0):
        cls.cli('program', 'fleet.tbl', '-p', port, '--sequence', sequence, '--units', str(units),
                '--station-name', station, '--database', cls.database, '-q', status=status)

    def tiles(self):
        return {tile.get_attribute('data-station'): tile
                for tile in self.browser.find_elements(By.CSS_SELECTOR, '#tiles .tile')}

    def count(self, tile, label):
        for pair in tile.find_elements(By.CSS_SELECTOR, 'dl div'):
            if pair.find_element(By.TAG_NAME, 'dt').text == label:
                return pair.find_element(By.TAG_NAME, 'dd').text
        return None

    def test_1_shows_the_stations_of_the_records_as_text(self):
        tiles = self.tiles()
        self.assertEqual(sorted(tiles), sorted(['line-1', HOSTILE]))
        one = tiles['line-1']
        self.assertIn('pass', one.get_attribute('class').split())
        self.assertEqual(one.find_element(By.CSS_SELECTOR, 'h3').text, 'line-1')
        self.assertEqual(self.count(one, 'Programmed'), '3')
        self.assertEqual(one.find_element(By.CSS_SELECTOR, '.serial').text, '948GH3d0012003')
        failed = tiles[HOSTILE]
        self.assertIn('fail', failed.get_attribute('class').split())
        self.assertEqual(failed.find_element(By.CSS_SELECTOR, 'h3').text, HOSTILE)
        self.assertEqual(self.count(failed, 'Failed'), '1')
        # The name stayed text: no element was made of it, and nothing of it ran.
        self.assertEqual(self.browser.find_elements(By.CSS_SELECTOR, 'main img'), [])
        self.assertNotEqual(self.browser.title, 'ran')
        history = json.loads(self.cli('history', '--json', '--database', self.database))
        reason = next(a['reason'] for a in history if a['result'] == 'write-fail')
        self.assertTrue(reason)
        self.assertEqual(failed.find_element(By.CSS_SELECTOR, '.reason').text, reason)
        self.assertEqual(self.browser.find_element(By.ID, 'passed').text, '3')
        self.assertEqual(self.browser.find_element(By.ID, 'failed').text, '1')
        self.assertEqual(self.browser.find_element(By.ID, 'yield').text, '75.0 %')
        rows = self.browser.find_elements(By.CSS_SELECTOR, '#reasons tbody tr')
        self.assertEqual([r.find_elements(By.TAG_NAME, 'td')[0].text for r in rows], [reason])
        bars = self.browser.find_elements(By.CSS_SELECTOR, '#chart rect.passed')
        self.assertGreaterEqual(len(bars), 23)

    def test_2_updates_a_tile_once_a_new_attempt_is_recorded(self):
        renders = int(self.browser.execute_script('return document.body.dataset.renders'))
        self.program('line-1', self.cradles[0], '948GH3d%07d:13001', 1)
        recorded = time.monotonic()
        wait_for(lambda: self.count(self.tiles()['line-1'], 'Programmed') == '4', 10,
                 'the tile of line-1 counts the new pager')
        self.assertLess(time.monotonic() - recorded, 10)
        self.assertEqual(self.tiles()['line-1'].find_element(By.CSS_SELECTOR, '.serial').text,
                         '948GH3d0013001')
        self.assertGreater(
            int(self.browser.execute_script('return document.body.dataset.renders')), renders)
        self.assertEqual(self.browser.find_element(By.ID, 'passed').text, '4')

    def test_3_the_search_finds_a_unit(self):
        field = self.browser.find_element(By.ID, 'serial')
        find = self.browser.find_element(By.CSS_SELECTOR, '#search button')
        field.send_keys('948GH3d 12002')
        find.click()
        wait_for(lambda: 'a character a serial number cannot have' in self.browser.find_element(
            By.ID, 'unit-message').text, 10, 'the server\'s reason for the refusal')
        self.assertTrue(self.browser.find_element(By.ID, 'unit-history').get_attribute('hidden'))
        field.clear()
        field.send_keys('948GH3d0012002')
        find.click()
        rows = wait_for(lambda: self.browser.find_elements(By.CSS_SELECTOR,
                                                           '#unit-history tbody tr'), 10,
                        'the unit\'s attempts')
        self.assertEqual(len(rows), 1)
        cells = [c.text for c in rows[0].find_elements(By.TAG_NAME, 'td')]
        self.assertEqual(cells[1], 'line-1')
        self.assertEqual(cells[2], self.cradles[0])
        self.assertEqual(cells[4], 'success')
        self.assertEqual(cells[6], '2.2.0')
        self.assertIn('948GH3d0012002: 1 attempt',
                      self.browser.find_element(By.ID, 'unit-message').text)

    def test_4_the_csv_downloads(self):
        self.browser.find_element(By.CSS_SELECTOR, '#download-form button').click()
        today = datetime.date.today().isoformat()
        expected = os.path.join(self.downloads, f'attempts-{today}-to-{today}.csv')
        wait_for(lambda: os.path.exists(expected) and not glob.glob(
            os.path.join(self.downloads, '*.crdownload')), 10, 'the download')
        with open(expected, 'rb') as file:
            downloaded = file.read()
        self.assertEqual(downloaded, self.cli('history', '--csv', '--since', today, '--until',
                                              today, '--database', self.database))
        self.assertEqual(downloaded.count(b'\r\n'), 6)
        self.assertEqual(self.browser.current_url, self.url, 'the page stays')

    def test_5_screenshots(self):
        for width, height in ((1280, 800), (1920, 1080)):
            self.browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
            self.browser.execute_script('window.scrollTo(0, 0)')
            time.sleep(0.5)
            os.makedirs(SCREENSHOTS, exist_ok=True)
            self.browser.save_screenshot(os.path.join(SCREENSHOTS,
                                                      f'dashboard-{width}x{height}.png'))
        self.browser.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_6_no_error_in_the_console(self):
        # The browser reports every answer with an error status as an error of the page's:
        # the one refusal the search above asked for on purpose is no fault.
        asked = '/api/unit?serial=948GH3d%2012002 - Failed to load resource: the server ' \
                'responded with a status of 400 (Bad Request)'
        errors = [entry for entry in self.browser.get_log('browser')
                  if entry['level'] in ('SEVERE', 'ERROR') and not entry['message'].endswith(asked)]
        self.assertEqual(errors, [], json.dumps(errors, indent=1))


if __name__ == '__main__':
    sys.argv[1:] = ['-v']
    unittest.main()
